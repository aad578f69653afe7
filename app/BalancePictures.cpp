/*
 * Draws batch results as SVG text and writes the pictures into the batch folder. Small helpers
 * return SVG fragments, which the three picture functions append to a header and close with the
 * end tag. WritePictures makes the ladder from the summaries, and the timeline and city map from
 * the batch's first run if it is among the results. In SVG y grows downwards, so heights are
 * subtracted from a bottom edge throughout.
 */
#include "app/BalancePictures.h"

#include <fmt/format.h>
#include <algorithm>
#include <limits>

#include "engine/platform/Files.h"
#include "game/core/LevelTaskType.h"

namespace vorgan {

namespace {

constexpr const char* kPalette[] = {"#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd", "#8c564b",
                                    "#e377c2", "#7f7f7f", "#bcbd22", "#17becf", "#393b79", "#637939"};

// One colour per task type, the same in every picture.
const char* TypeColour(const std::string& type) {
    const std::optional<Marnivo::LevelTaskType> known = Marnivo::LevelTaskTypeFromString(type);
    // The palette has 12 entries and wraps round, so a type with value 13 gets entry 1, "#ff7f0e",
    // the same as the type with value 1. Names that are not task types are drawn black.
    return known ? kPalette[static_cast<size_t>(*known) % std::size(kPalette)] : "#000000";
}

const char* ModeColour(Marnivo::LevelModeEnum mode) {
    switch (mode) {
        case Marnivo::LevelModeEnum::normal:
            return "#2e9e4f";
        case Marnivo::LevelModeEnum::hard1:
            return "#f09a1a";
        case Marnivo::LevelModeEnum::hard2:
            return "#d63a2f";
        default:
            return "#777777";
    }
}

// The positions {0} and {1} are used twice, for the page size and for the viewBox, so one drawing
// unit equals one pixel at natural size. {2} centres the title.
std::string Header(double width, double height, const std::string& title) {
    return fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0:.0f}\" height=\"{1:.0f}\" viewBox=\"0 0 "
        "{0:.0f} {1:.0f}\" "
        "font-family=\"sans-serif\" font-size=\"12\">\n<rect width=\"100%\" height=\"100%\" "
        "fill=\"white\"/>\n"
        "<text x=\"{2:.0f}\" y=\"20\" text-anchor=\"middle\" font-size=\"15\">{3}</text>\n",
        width, height, width / 2, title);
}

// `y` is the baseline of the text. The anchor says which part of the text sits at `x`: "end" makes
// it finish there, as the axis labels need.
std::string Text(double x, double y, const std::string& text, const char* anchor = "start") {
    return fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"{}\">{}</text>\n", x, y, anchor, text);
}

std::string Line(double x1, double y1, double x2, double y2, const char* colour, double width = 1) {
    return fmt::format(
        "<line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"{}\" stroke-width=\"{}\"/>\n",
        x1, y1, x2, y2, colour, width);
}

// A panel of lines over seconds 0..`seconds`, each scaled to the panel's largest value.
struct Series {
    std::string name;
    // Borrowed, not owned: the vector must outlive the call to Panel.
    const std::vector<double>* values;
    const char* colour;
};

std::string Panel(double top, double left, double width, double height, const std::string& title,
                  const std::vector<Series>& series, size_t seconds) {
    // Starting at 1 keeps the division below defined when the values are all zero or there are
    // none. The lines of a panel share this one scale, so their heights can be compared.
    double highest = 1;
    for (const Series& line : series)
        for (const double value : *line.values) highest = std::max(highest, value);
    std::string svg = fmt::format(
        "<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"none\" "
        "stroke=\"#999\"/>\n",
        left, top, width, height);
    svg += Text(left, top - 6, title);
    svg += Text(left - 6, top + 10, fmt::format("{:.0f}", highest), "end");
    svg += Text(left - 6, top + height, "0", "end");
    // A line of n points has n - 1 gaps: 83 seconds over a width of 820 give steps of 10, with the
    // last point on the right edge. The test also keeps 0 and 1 seconds away from the subtraction
    // and a division by zero.
    const double step = seconds > 1 ? width / static_cast<double>(seconds - 1) : width;
    double legendX = left + width;
    // The legend is set from the right edge leftwards, so going backwards makes it read in the
    // order of `series`. It also draws the first series last, on top of the others.
    for (auto line = series.rbegin(); line != series.rend(); ++line) {
        std::string points;
        for (size_t i = 0; i < line->values->size(); ++i) {
            // With height 150 and highest 50, a value of 25 lands 75 above the bottom edge.
            points += fmt::format("{:.1f},{:.1f} ", left + static_cast<double>(i) * step,
                                  top + height - (*line->values)[i] / highest * height);
        }
        svg += fmt::format("<polyline points=\"{}\" fill=\"none\" stroke=\"{}\" stroke-width=\"2\"/>\n",
                           points, line->colour);
        // The text width is estimated at 7 units per character plus a gap of 10, so "health" moves
        // the position 52 to the left.
        legendX -= 10 + 7.0 * static_cast<double>(line->name.size());
        svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" fill=\"{}\">{}</text>\n", legendX, top - 6,
                           line->colour, line->name);
    }
    return svg;
}

}  // namespace

std::string LadderSvg(const std::vector<LevelModeSummary>& summaries,
                      const std::vector<Marnivo::LevelModeEnum>& modes) {
    int first = std::numeric_limits<int>::max(), last = std::numeric_limits<int>::min();
    for (const LevelModeSummary& row : summaries) {
        first = std::min(first, row.level);
        last = std::max(last, row.level);
    }
    // Without rows `first` and `last` still hold their extreme start values, and subtracting them
    // would overflow, hence the separate case.
    const int levelCount = summaries.empty() ? 0 : last - first + 1;
    const double left = 60, top = 60, plotHeight = 300, bar = 14;
    // Each level gets one bar per mode and 12 units of space: three modes make 54 units, so 10
    // levels make a picture 60 + 540 + 30 = 630 wide.
    const double group = bar * static_cast<double>(modes.size()) + 12;
    const double width = left + group * levelCount + 30, height = top + plotHeight + 50;
    // The minimum of 360 widens the page for the title and legend; the plot itself keeps its
    // width.
    std::string svg =
        Header(std::max(width, 360.0), height, "Win rate per level and mode, with 95 % intervals");
    for (int percent = 0; percent <= 100; percent += 25) {
        const double y = top + plotHeight * (1 - percent / 100.0);
        svg += Line(left, y, left + group * levelCount, y, "#dddddd");
        svg += Text(left - 6, y + 4, fmt::format("{} %", percent), "end");
    }
    for (size_t m = 0; m < modes.size(); ++m) {
        const double x = left + 10 + 80.0 * static_cast<double>(m);
        svg += fmt::format("<rect x=\"{:.1f}\" y=\"34\" width=\"12\" height=\"12\" fill=\"{}\"/>\n", x,
                           ModeColour(modes[m]));
        svg += Text(x + 16, 45, Marnivo::ToString(modes[m]));
    }
    for (const LevelModeSummary& row : summaries) {
        // The bar's place follows the order of `modes`, so a mode without a row for some level
        // leaves its slot empty. With three modes, the second mode two levels after the first
        // starts at 60 + 108 + 6 + 14 = 188.
        const size_t m = static_cast<size_t>(std::find(modes.begin(), modes.end(), row.mode) - modes.begin());
        const double x = left + group * (row.level - first) + 6 + bar * static_cast<double>(m);
        // A win rate of 0.75 puts the top at 60 + 300 * 0.25 = 135, and the bar reaches down 225
        // units to the axis at 360.
        const double y = top + plotHeight * (1 - row.winRate);
        svg +=
            fmt::format("<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"{}\"/>\n",
                        x, y, bar - 2, top + plotHeight - y, ModeColour(row.mode));
        // Bars are drawn 2 units narrower than their slot, so the interval line is centred on the
        // drawn width.
        const double centre = x + (bar - 2) / 2;
        svg += Line(centre, top + plotHeight * (1 - row.ciHigh), centre, top + plotHeight * (1 - row.ciLow),
                    "#222222");
    }
    // Labels go by number, not by row, so a level missing from the summaries shows as a labelled
    // gap.
    for (int level = first; level <= last && levelCount > 0; ++level)
        svg += Text(left + group * (level - first) + group / 2, top + plotHeight + 18, std::to_string(level),
                    "middle");
    svg += Text(left + group * levelCount / 2, top + plotHeight + 40, "level", "middle");
    return svg + "</svg>\n";
}

std::string TimelineSvg(const RunResult& run) {
    const double left = 60, width = 820, height = 150, gap = 60;
    // The length of the health timeline sets the time scale of the three panels, which keeps equal
    // seconds above each other.
    const size_t seconds = run.healthTimeline.size();
    std::string svg = Header(
        left + width + 20, 50 + 3 * (height + gap),
        fmt::format("{}: {} after {:.0f} s, second by second", Describe(run.key), run.end, run.gameTime));
    svg += Panel(60, left, width, height, "health", {{"health", &run.healthTimeline, "#d62728"}}, seconds);
    svg += Panel(60 + height + gap, left, width, height, "score", {{"score", &run.scoreTimeline, "#1f77b4"}},
                 seconds);
    std::vector<Series> crashes;
    for (const auto& [type, counts] : run.crashTimeline) {
        if (type == "Radiation" || counts.empty() || counts.back() <= 0) continue;  // collected, not crashed
        // `counts` is bound by reference, so the pointer leads into `run` and stays valid after
        // the loop step ends.
        crashes.push_back({type, &counts, TypeColour(type)});
    }
    svg += Panel(60 + 2 * (height + gap), left, width, height, "crashes per task type", crashes, seconds);
    svg += Text(left + width / 2, 50 + 3 * (height + gap) - 12, fmt::format("game time, 0 to {} s", seconds),
                "middle");
    return svg + "</svg>\n";
}

std::string CityMapSvg(const RunResult& run) {
    // Corners are stored as x, z pairs, so even indexes are x and odd ones z. The limits start
    // inverted, so the first corner replaces them.
    float minX = std::numeric_limits<float>::max(), minZ = minX, maxX = -minX, maxZ = -minX;
    std::vector<std::string> types;
    for (const CityFootprint& object : run.city) {
        for (size_t i = 0; i < 4; ++i) {
            minX = std::min(minX, object.corners[2 * i]);
            maxX = std::max(maxX, object.corners[2 * i]);
            minZ = std::min(minZ, object.corners[2 * i + 1]);
            maxZ = std::max(maxZ, object.corners[2 * i + 1]);
        }
        if (std::find(types.begin(), types.end(), object.type) == types.end()) types.push_back(object.type);
    }
    const double panel = 420, margin = 30, top = 70;
    // One scale serves both directions, so shapes keep their proportions: a city of 200 by 100
    // gets scale 2.1 and fills 420 by 210. The floor of 1 keeps the division defined when the
    // corners coincide.
    const double extent = std::max({1.0f, maxX - minX, maxZ - minZ});
    const double scale = panel / extent;
    std::string svg = Header(2 * panel + 3 * margin, top + panel + 60,
                             fmt::format("{}: the city from above", Describe(run.key)));
    int fallen = 0;
    // Each object that no longer stands adds 1, as true converts to 1.
    for (const CityFootprint& object : run.city) fallen += !object.standingAfter;
    // Both sides draw the same footprints at the same scale, with left edges at 30 and 480; only
    // the fill differs.
    for (int side = 0; side < 2; ++side) {
        const double left = margin + side * (panel + margin);
        svg += Text(left + panel / 2, top - 10,
                    side == 0 ? fmt::format("before: {} objects", run.city.size())
                              : fmt::format("after: {} fallen (grey)", fallen),
                    "middle");
        svg += fmt::format(
            "<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"#f4f1ea\" "
            "stroke=\"#999\"/>\n",
            left, top, panel, panel);
        for (const CityFootprint& object : run.city) {
            std::string points;
            for (size_t i = 0; i < 4; ++i) {
                // North up: larger z higher on the page.
                points += fmt::format("{:.1f},{:.1f} ", left + (object.corners[2 * i] - minX) * scale,
                                      top + panel - (object.corners[2 * i + 1] - minZ) * scale);
            }
            const bool standing = side == 0 || object.standingAfter;
            svg += fmt::format("<polygon points=\"{}\" fill=\"{}\" stroke=\"#333\" stroke-width=\"0.5\"/>\n",
                               points, standing ? TypeColour(object.type) : "#c8c8c8");
        }
    }
    // Eight entries fit in a row: entry 9 goes to column 1 of the second row, at x 140 and y 530.
    // The page is 550 high, which leaves room for three rows, at 512, 530 and 548.
    for (size_t t = 0; t < types.size(); ++t) {
        const double x = margin + 110.0 * static_cast<double>(t % 8),
                     y = top + panel + 22 + 18.0 * static_cast<double>(t / 8);
        svg += fmt::format("<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"12\" height=\"12\" fill=\"{}\"/>\n", x,
                           y - 10, TypeColour(types[t]));
        svg += Text(x + 16, y, types[t]);
    }
    return svg + "</svg>\n";
}

bool WritePictures(const std::filesystem::path& folder, const BalanceBatch& batch,
                   const std::vector<LevelModeSummary>& summaries, const std::vector<RunResult>& results) {
    bool written =
        engine::Files::WriteAllTextAtomic(folder / "ladder.svg", LadderSvg(summaries, batch.modes));
    const RunKey first = batch.FirstRun();
    const auto run =
        std::find_if(results.begin(), results.end(), [&](const RunResult& r) { return r.key == first; });
    // The outcome is then that of the ladder alone.
    if (run == results.end()) return written;  // another shard holds it
    // The write stands before `&& written`, so it is tried even if an earlier picture failed,
    // while the failure is still remembered.
    written = engine::Files::WriteAllTextAtomic(folder / "timeline.svg", TimelineSvg(*run)) && written;
    if (!run->city.empty())
        written = engine::Files::WriteAllTextAtomic(folder / "city.svg", CityMapSvg(*run)) && written;
    return written;
}

}  // namespace vorgan
