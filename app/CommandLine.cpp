/*
 * Declares the program's subcommands and options on a CLI11 app and binds them to the fields of
 * one CommandLine. AddCommands first scans the raw arguments, then registers just the commands
 * they mention, or the whole table when help may be wanted or no command is recognised. Parsing
 * happens after that, in the caller, and writes through the bound references, so the CommandLine
 * must stay in place until it is done. Validators run during parsing and mostly test text that is
 * stored unchanged, so a bad value is refused before a command begins its work.
 */
#include "app/CommandLine.h"

#include <unistd.h>
#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <string_view>

#include "app/LevelSequence.h"
#include "engine/platform/DateTimeText.h"

namespace vorgan {

namespace {

// Minutes of game time: a number above 0 that a run can reach (not nan, not infinite).
CLI::Validator FiniteMinutes() {
    // A CLI11 validator answers with an empty string to accept the text and with a message to
    // refuse it.
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double value = 0;
            // from_chars ignores the locale and stops at the first character it cannot use, so
            // comparing `end` with the end of the text is what refuses "3m". It also reads "inf"
            // and "nan" successfully, which is why a separate finiteness test follows.
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
                value <= 0)
                return "must be a finite number of minutes above 0, not '" + text + "'";
            return "";
        },
        "MINUTES");
}

// Only the form is tested here; the option keeps the original text, which has to be parsed again
// to obtain the numbers.
CLI::Validator LevelRangeText() {
    return CLI::Validator(
        [](std::string& text) {
            return ParseLevelRange(text) ? std::string() : "expected FIRST-LAST, not '" + text + "'";
        },
        "FIRST-LAST");
}

// Where a file can be written as Files::WriteAllTextAtomic does it (missing folders are created): the
// path is no folder and the nearest folder that exists takes new files. Checked before the run, so
// that a long run does not end with its summary lost.
CLI::Validator WritableFile() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            namespace fs = std::filesystem;
            const fs::path file(text);
            std::error_code ec;
            if (fs::is_directory(file, ec)) return "'" + text + "' is a folder";
            fs::path folder = file.parent_path();
            // Climbs to the nearest existing ancestor. For "out/a/run.json" with only "out"
            // present it goes from "out/a" to "out". A relative path with no existing part ends up
            // empty and is taken as the current folder; the comparison with the parent stops the
            // climb at the root, which is its own parent.
            while (!folder.empty() && !fs::exists(folder, ec) && folder != folder.parent_path())
                folder = folder.parent_path();
            if (folder.empty()) folder = ".";
            // The climb may also stop at an ordinary file, as with "notes.txt/run.json" where
            // notes.txt is a file, and nothing can be created below that.
            if (!fs::is_directory(folder, ec)) return "'" + folder.string() + "' is not a folder";
            // Creating an entry in a folder needs both write and search permission on it. The
            // permissions of a file already at the path are not looked at.
            if (::access(folder.c_str(), W_OK | X_OK) != 0)
                return "cannot write in '" + folder.string() + "'";
            return "";
        },
        "FILE");
}

// Several commands bind to the same `line.session` and `line.quiet`, so the values land in one
// place whichever command was used. Without `withContent` the command does not know --content or
// --seed and the parser refuses them.
void AddSessionOptions(CLI::App& command, CommandLine& line, bool withContent) {
    command.add_option("--data-dir", line.session.dataFolder,
                       "Folder of the save record, settings and analytics");
    if (withContent) {
        command.add_option("--content", line.session.contentFolder,
                           "Content folder (default: the bundled game)");
        command.add_option("--seed", line.session.seed, "Seed of the run's randomness");
    }
    command.add_flag("--quiet", line.quiet, "Log only warnings and errors");
}

void AddAdOptions(CLI::App& command, CommandLine& line) {
    command
        .add_option("--ads-fill", line.adsFill, "Fill rate of every ad kind (overrides ads.json)")
        // Named, the range skips spelling its own description out through a string stream, which
        // nothing else in a launch needs.
        ->check(CLI::Range(0.0, 1.0, "fill rate").description("FLOAT in [0 - 1]"));
    // Names are matched exactly, including case: "Click" is accepted and "click" is not.
    command
        .add_option("--ads-viewer", line.adsViewer, "What the simulated viewer does with a full-screen ad")
        ->check(CLI::IsMember({"WatchToEnd", "CloseEarly", "Click"}));
}

void AddStartOptions(CLI::App& start, CommandLine& line) {
    AddSessionOptions(start, line, true);
    AddAdOptions(start, line);
}

void AddPlayOptions(CLI::App& play, CommandLine& line) {
    AddSessionOptions(play, line, true);
    PlayRequest& request = line.play;
    // --level has to be registered before --levels, because the exclusion below needs its option
    // pointer. The app owns that option, so the pointer kept in the request is valid only as long
    // as the app exists.
    request.levelOption = play.add_option("--level", request.options.level, "Level index in the catalogue");
    // Giving both --level and --levels is a parse error, so neither silently wins over the other.
    play.add_option("--levels", request.levels,
                    "Levels FIRST-LAST played one after another, each left for the next one")
        ->check(LevelRangeText())
        ->excludes(request.levelOption);
    play.add_option("--after", request.after, "How the bot leaves the (last) level's end window")
        ->check(CLI::IsMember({"next", "restart", "map"}));
    play.add_flag("--x3", request.options.levelEnd.watchX3,
                  "The bot watches the video that triples the level's total");
    play.add_option("--mode", request.mode, "Difficulty mode")
        ->check(CLI::IsMember({"free", "normal", "hard1", "hard2"}));
    request.maxMinutesOption =
        play.add_option("--max-minutes", request.maxMinutes,
                        "Stop a level that has not ended after this much game time (default 30, free play 3)")
            ->check(FiniteMinutes());
    play.add_option("--summary", request.summaryFile, "Write the run's outcome as JSON to this file")
        ->check(WritableFile());
    play.add_option("--pilot", request.pilot,
                    "Who steers: the autopilot, or nobody (the monster walks straight)")
        ->check(CLI::IsMember({"auto", "none"}));
    play.add_option("--input", request.inputFile,
                    "Timed touches, buttons, axis and keys (JSON lines); no autopilot")
        ->check(CLI::ExistingFile);
    play.add_flag("--no-powers", request.noPowers, "The bot never fires rage or fire breath");
    play.add_flag("--city-map", request.options.cityMap,
                  "The summary lists the city's footprints and which of them still stand at the end");
    play.add_option("--record", request.record.file,
                    "Write the seed, content hash, options, input and state checkpoints for `vorgan replay`")
        ->check(WritableFile());
    AddAdOptions(play, line);
}

void AddCampaignOptions(CLI::App& campaign, CommandLine& line) {
    AddSessionOptions(campaign, line, true);
    CampaignRequest& request = line.campaign;
    campaign
        .add_option("--policy", request.policyFile, "The bot's policy (JSON): videos, powers, what it buys")
        ->check(CLI::ExistingFile);
    // Both ends of a CLI11 range are included, so one day is the shortest campaign and 0 is
    // refused.
    campaign.add_option("--days", request.options.days, "Launches of the game at most, a day apart")
        ->check(CLI::Range(1, 100000));
    campaign.add_option("--report", request.reportFile, "Write the final report as JSON to this file")
        ->check(WritableFile());
    AddAdOptions(campaign, line);
}

void AddBenchOptions(CLI::App& bench, CommandLine& line) {
    AddSessionOptions(bench, line, true);
    BenchRequest& request = line.bench;
    // Bench follows the same pattern as play: --level writes the first number of the range
    // directly, while --levels arrives as text, and the two cannot be combined.
    request.levelOption =
        bench.add_option("--level", request.options.levels.first, "Level index (default 1)");
    bench.add_option("--levels", request.levels, "Levels FIRST-LAST, each measured on its own")
        ->check(LevelRangeText())
        ->excludes(request.levelOption);
    bench.add_option("--mode", request.mode, "Difficulty mode")
        ->check(CLI::IsMember({"normal", "hard1", "hard2"}));
    // The number is a count and also the last seed: 3 plays seeds 1, 2 and 3.
    bench.add_option("--seeds", request.options.seeds, "Play each level with seeds 1 to this")
        ->check(CLI::Range(1, 1000));
    bench
        .add_option("--city-scale", request.options.cityScale,
                    "Build each city with this many times its buildings")
        ->check(CLI::Range(0.001f, 1000.0f));
    bench.add_option("--csv", request.options.csvFile, "Write one line per frame in play to this file")
        ->check(WritableFile());
}

void AddSaveCommands(CLI::App& save, CommandLine& line) {
    // Exactly one of the subcommands must be given, so "save" alone is an error rather than a
    // default action.
    save.require_subcommand(1);
    CLI::App* show = save.add_subcommand("show", "Print the save record");
    AddSessionOptions(*show, line, false);
    CLI::App* reset = save.add_subcommand("reset", "Delete the save file and return to the starting values");
    // Among the save commands, reset is the one that also accepts --content and --seed.
    AddSessionOptions(*reset, line, true);
    CLI::App* restore =
        save.add_subcommand("restore", "Check a kept copy of the save record and put it back");
    restore->add_option("file", line.restoreFile, "The kept copy, such as state.damaged-1.json")->required();
    AddSessionOptions(*restore, line, false);
}

// The shared session options are not used here, so replay takes no --data-dir or --seed, and its
// content folder goes to a field of its own instead of `line.session`.
void AddReplayOptions(CLI::App& replay, CommandLine& line) {
    replay.add_option("file", line.replayFile, "The record written by play --record")->required();
    replay.add_option("--content", line.replayContent, "Content folder (default: the bundled game)");
    replay.add_flag("--quiet", line.quiet, "Log only warnings and errors");
}

void AddValidateOptions(CLI::App& validate, CommandLine& line) {
    validate.add_option("content", line.validateFolder, "Content folder (default: the bundled game)");
}

// prefix_command ends option parsing at the first word the parser does not know and leaves the
// rest as steps. Options must therefore come first: in "menu --seed 3 level 2 --quiet" the last
// word is left among the steps and does not quieten the log.
void AddMenuOptions(CLI::App& menu, CommandLine& line) {
    AddSessionOptions(menu, line, true);
    menu.add_option("--clock", line.menuClock,
                    "The wall clock at the start, e.g. 2026-12-24T10:00:00.0000000+01:00")
        ->check(CLI::Validator(
            [](std::string& text) {
                return engine::ParseRoundTrip(text) ? std::string()
                                                    : "expected a round-trip time, not '" + text + "'";
            },
            "TIME"));
    // The steps follow the options; a step such as "clock -2h" is not an option.
    menu.prefix_command();
    menu.footer(
        "Steps: level N, mode normal|hard1|hard2|free, play, buy-level N, buy-freeplay N, upgrade NAME, "
        "rage 5|20|50, daily, monster N, sound, reset, back, clock +24h|-2h|+1h30m");
}

void AddWindowOptions(CLI::App& window, CommandLine& line) {
    AddSessionOptions(window, line, true);
    WindowRequest& request = line.window;
    // The pointer is kept because --mode depends on it: a mode without --level is refused.
    CLI::Option* level = window.add_option("--level", request.options.level,
                                           "Start this level (default: as the start-up flow decides)");
    window.add_option("--mode", request.mode, "Difficulty mode of --level")
        ->check(CLI::IsMember({"free", "normal", "hard1", "hard2"}))
        ->needs(level);
    window.add_flag("--bot", request.options.bot,
                    "The bot plays while you watch: the level of --level, or else the whole campaign");
    // The message is built from the limit constants, so changing those also changes what the user
    // is told.
    window.add_option("--size", request.size, "Window size WxH")
        ->check(CLI::Validator(
            [](std::string& text) {
                return ParseWindowSize(text)
                           ? std::string()
                           : "expected WxH from " + std::to_string(kSmallestWindow.width) + "x" +
                                 std::to_string(kSmallestWindow.height) + " to " +
                                 std::to_string(kLargestWindow.width) + "x" +
                                 std::to_string(kLargestWindow.height) + ", not '" + text + "'";
            },
            "WxH"));
    CLI::Option* screenshot =
        window.add_option("--screenshot", request.options.screenshot, "Save the picture as PNG and quit")
            ->check(WritableFile());
    // The delay has a meaning only together with --screenshot, so giving it alone is an error.
    // Zero is allowed, and the longest wait is an hour.
    window.add_option("--after", request.options.after, "Seconds of play before the screenshot")
        ->check(CLI::Range(0.0, 3600.0))
        ->needs(screenshot);
}

void AddBalanceCommands(CLI::App& balance, CommandLine& line) {
    // The subcommand is optional because balance does work of its own; "merge" is the alternative
    // to playing a batch.
    balance.require_subcommand(0, 1);
    BalanceRequest& request = line.balance;
    balance.add_option("--levels", request.levels, "Levels FIRST-LAST of the catalogue")
        ->check(LevelRangeText());
    // ParseModes supplies the message itself, so the user sees what it found wrong with the list.
    balance.add_option("--modes", request.modes, "Timed modes, such as normal,hard1,hard2")
        ->check(CLI::Validator(
            [](std::string& text) {
                std::string error;
                return ParseModes(text, error) ? std::string() : error;
            },
            "MODES"));
    balance.add_option("--seeds", request.batch.seeds, "Seeds 1 to N of each level and mode")
        ->check(CLI::Range(1, 1000000));
    balance.add_option("--jobs", request.jobs, "Worker processes at a time")->check(CLI::Range(1, 1024));
    // The index counts from 0, so a batch split four ways is run as 0/4, 1/4, 2/4 and 3/4.
    balance
        .add_option("--shard", request.shard,
                    "Play only part I/N of the batch (I from 0), for a job scheduler")
        ->check(CLI::Validator(
            [](std::string& text) {
                return ParseShard(text) ? std::string() : "expected I/N with 0 <= I < N, not '" + text + "'";
            },
            "I/N"));
    balance.add_option("--out", request.out, "Folder of the results (a batch found there is resumed)");
    balance
        .add_option("--content", request.batch.contentFolder, "Content folder (default: the bundled game)")
        ->check(CLI::ExistingDirectory);
    balance.footer("Runs already in the folder are kept; the same command again plays only the rest.");
    CLI::App* merge = balance.add_subcommand("merge", "Join the folders of a batch's shards");
    merge->add_option("folders", request.mergeFolders, "The shards' --out folders")
        ->required()
        ->check(CLI::ExistingDirectory);
    // Both levels have an --out, told apart by position: before "merge" it sets `request.out`,
    // after it `request.mergeOut`.
    merge->add_option("--out", request.mergeOut, "Folder of the joined results");
}

// Ties a command's name and help text to the function that adds its options. The functions share
// one signature, so a new command needs such a function and a row in the table below.
struct Command {
    const char* name;
    const char* description;
    void (*addOptions)(CLI::App& command, CommandLine& line);
};

// In the order the help lists them.
constexpr Command kCommands[] = {
    {"start", "Launch the game as a phone would and print a summary", AddStartOptions},
    {"play", "Play one level headless until it ends", AddPlayOptions},
    {"campaign", "Play the whole campaign with the bot, day after day", AddCampaignOptions},
    {"bench", "Play whole levels with the bot and print where the time goes", AddBenchOptions},
    {"save", "The save record", AddSaveCommands},
    {"replay", "Play a recorded run again and compare its state with the record", AddReplayOptions},
    {"validate", "Check a content folder and print its errors", AddValidateOptions},
    {"menu", "Press through the map's screens step by step, as a finger would", AddMenuOptions},
    {"window", "Play in a desktop window (SDL2, OpenGL 3.3)", AddWindowOptions},
    {"balance", "Play many level runs in worker processes; tables and pictures of them", AddBalanceCommands},
};

// Broader than the parser's -h and --help (any short flags with an h, anything from --help on): a word
// taken for help by mistake only costs the full set-up.
bool MayAskForHelp(std::string_view word) {
    // Long words count only from "--help" on, so "--help-all" matches and "--path" does not,
    // despite its h. Among short words "-h" and "-xh" match, and so does the menu step "-2h",
    // which merely causes the whole table to be registered.
    if (word.starts_with("--")) return word.starts_with("--help");
    return word.starts_with('-') && word.find('h') != std::string_view::npos;
}

}  // namespace

// The scan does not parse: a word equal to a command's name counts wherever it stands. "play
// --data-dir save" registers both play and save, which does no harm, since the parser still
// decides which one is meant. Too few commands would be the real trouble, as a missing one could
// not be recognised.
void AddCommands(CLI::App& app, CommandLine& line, int argc, const char* const* argv) {
    bool named[std::size(kCommands)] = {};
    bool anyNamed = false;
    bool help = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        help = help || MayAskForHelp(word);
        for (size_t c = 0; c < std::size(kCommands); ++c) {
            if (word == kCommands[c].name) named[c] = anyNamed = true;
        }
    }
    // With nothing recognised, such as a misspelt "plya" or an empty command line, the whole table
    // is registered so that the parser knows the full set of commands.
    const bool all = help || !anyNamed;
    for (size_t c = 0; c < std::size(kCommands); ++c) {
        if (!all && !named[c]) continue;
        // Going through the table rather than the arguments keeps the help in table order, and a
        // command named twice is still added once.
        kCommands[c].addOptions(*app.add_subcommand(kCommands[c].name, kCommands[c].description), line);
    }
}

}  // namespace vorgan
