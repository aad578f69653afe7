/*
 * Turns a replay record into JSON text and back, and hashes a content folder. ToJson and
 * ReadReplayRecord are two halves of one format, so a key changed in one has to change in the
 * other. Reading fills a single ReplayRecord section by section; the helpers add what is wrong to
 * a shared error list and carry on, so one pass can report several problems. Only at the end is
 * the list's length compared with its length at entry, and a record that added any error is
 * dropped whole.
 */
#include "app/ReplayRecord.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "app/AdSettingsFile.h"
#include "content/ContentReader.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/DateTimeText.h"
#include "engine/platform/Files.h"
#include "engine/platform/JsonText.h"

namespace vorgan {

namespace {

using Json = nlohmann::ordered_json;
using Marnivo::Bound;
using Marnivo::ContentObject;
using Marnivo::ContentReader;

// Written by ToJson and compared for equality on reading, so raising it makes files with the
// earlier number unreadable too.
constexpr int32_t kFormatVersion = 1;

// ReadAdSettingsFields reads these keys back, not a helper here, so the names have to agree with
// it.
Json AdKindJson(const engine::SimulatedAdKindSettings& kind) {
    return {{"fillRate", kind.fillRate},
            {"loadDelay", kind.loadDelay},
            {"videoLength", kind.videoLength},
            {"viewer", engine::ToString(kind.viewer)}};
}

// Hashes are compared as text, so just one spelling is accepted: uppercase digits fail, and so
// does the empty string a missing key leaves behind.
bool IsHashText(const std::string& text) {
    return text.size() == 16 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// A malformed text is reported but stays in `out`, which is why ReadCheckpoints tests the form
// again before comparing.
void ReadHash(ContentReader& reader, ContentObject& object, const char* key, std::string& out) {
    if (object.Read(key, out) && !IsHashText(out))
        reader.Error(object.PathOf(key), "expected 16 hexadecimal digits, got \"" + out + "\"");
}

// Seeds are unsigned 32-bit; the reader's whole numbers are signed, so they come as numbers.
void ReadSeed(ContentReader& reader, ContentObject& object, const char* key, uint32_t& out) {
    // A double holds each 32-bit whole number exactly, so nothing is rounded on the way.
    double value = 0;
    if (!object.Read(key, value, Bound::nonNegative)) return;
    // Has to come before the cast, which is undefined for a value out of range. 4294967295 passes;
    // 4294967296 and 1.5 are reported and leave `out` as it was.
    if (std::floor(value) != value || value > std::numeric_limits<uint32_t>::max()) {
        reader.Error(object.PathOf(key),
                     "expected a whole number 0..4294967295, got " + std::to_string(value));
        return;
    }
    out = static_cast<uint32_t>(value);
}

void ReadPlay(ContentReader& reader, ContentObject& file, ReplayRecord& record) {
    const Marnivo::ContentJson* value = file.Get("play");
    if (!value) return;
    ContentObject play(reader, *value, file.PathOf("play"));
    if (!play) return;
    // The order of the two levels is judged only when both were read. Equal numbers are fine and
    // mean a run of one level.
    if (play.Read("firstLevel", record.levels.first, Bound::nonNegative) &&
        play.Read("lastLevel", record.levels.last, Bound::nonNegative) &&
        record.levels.last < record.levels.first)
        reader.Error(play.PathOf("lastLevel"), "before firstLevel");
    std::string mode;
    if (play.Read("mode", mode)) {
        const std::optional<Marnivo::LevelModeEnum> parsed = Marnivo::LevelModeFromString(mode);
        if (!parsed)
            reader.Error(play.PathOf("mode"), "expected free, normal, hard1 or hard2, got \"" + mode + "\"");
        else
            record.play.mode = *parsed;
        // An unknown mode leaves `parsed` unset, which equals no mode, so it gets just the one
        // error above. Free play with levels 3 to 3 passes, 3 to 5 is reported.
        if (parsed == Marnivo::LevelModeEnum::free && record.levels.last > record.levels.first)
            reader.Error(play.PathOf("mode"), "free play has no end to go on to the next level from");
    }
    // ToJson leaves the key out when there is no limit, so its absence keeps maxMinutes unset.
    if (play.Has("maxMinutes")) {
        double minutes = 0;
        if (play.Read("maxMinutes", minutes, Bound::positive)) record.play.maxMinutes = minutes;
    }
    play.Read("powers", record.play.powers);
    play.Read("autopilot", record.autopilot);
    play.Read("x3", record.play.levelEnd.watchX3);
    std::string after;
    if (play.Read("after", after)) {
        const std::optional<WayOut> wayOut = WayOutFromString(after);
        if (!wayOut)
            reader.Error(play.PathOf("after"), "expected next, restart or map, got \"" + after + "\"");
        else
            record.play.levelEnd.after = *wayOut;
    }
    play.Finish();
}

void ReadInput(ContentReader& reader, ContentObject& file, ReplayRecord& record) {
    const Marnivo::ContentJson* lines = file.List("input");
    if (!lines) return;
    const Marnivo::ContentPath input("input");
    for (size_t i = 0; i < lines->size(); ++i) {
        // The file holds each input line as a JSON value, not as quoted text; dumping it gives
        // back the one-line form that the script reader takes.
        const std::string line = engine::ToLibraryJson((*lines)[i]).dump();
        // Each line is checked by the input script's own reader; its errors start "line 1: ".
        std::vector<std::string> problems;
        engine::ScriptedInput::FromText(line, problems);
        for (const std::string& problem : problems)
            reader.Error(input.Index(i), problem.substr(problem.find(": ") + 2));
        record.input.push_back(line);
    }
}

void ReadCheckpoints(ContentReader& reader, ContentObject& file, ReplayRecord& record) {
    const Marnivo::ContentJson* list = file.List("checkpoints");
    if (!list) return;
    const Marnivo::ContentPath checkpoints("checkpoints");
    if (list->empty()) reader.Error(checkpoints, "empty: a run has at least its end");
    for (size_t i = 0; i < list->size(); ++i) {
        const Marnivo::ContentPath path = checkpoints.Index(i);
        // An entry that is no object is skipped and not stored, so the next one's time is compared
        // with the last entry that was.
        ContentObject fields(reader, (*list)[i], path);
        if (!fields) continue;
        Checkpoint checkpoint;
        // Times may repeat but not fall: 10.01, 20.02, 20.02 passes, while 10.01, 9 is reported.
        if (fields.Read("time", checkpoint.time, Bound::nonNegative) && !record.checkpoints.empty() &&
            checkpoint.time < record.checkpoints.back().time)
            reader.Error(fields.PathOf("time"), "earlier than the checkpoint before");
        std::string hash;
        ReadHash(reader, fields, "hash", hash);
        const Marnivo::ContentJson* state = fields.Get("state");
        const Marnivo::ContentPath statePath = fields.PathOf("state");
        if (state && reader.IsObject(*state, statePath)) {
            for (const auto& [key, value] : state->Members()) {
                if (!value.IsText())
                    reader.Error(statePath.Key(key), "expected text, got " + Marnivo::Describe(value));
                else
                    checkpoint.state.Add(std::string(key), std::string(value.AsText()));
            }
            // Recomputes the hash from the parts just read, so a state edited by hand without its
            // hash is noticed. A malformed hash is left out here because ReadHash has already
            // reported it.
            if (IsHashText(hash) && engine::HashText(checkpoint.state.value()) != hash)
                reader.Error(fields.PathOf("hash"), "does not match the state beside it");
        }
        fields.Finish();
        record.checkpoints.push_back(std::move(checkpoint));
    }
}

}  // namespace

// Optional fields that are unset are left out rather than written as null, which is how the reader
// tells them from set ones. The library throws when dumping text that is not valid UTF-8, so the
// strings held here must be UTF-8.
std::string ReplayRecord::ToJson() const {
    Json json;
    json["replay"] = kFormatVersion;
    json["seed"] = seed;
    json["contentHash"] = contentHash;
    json["wallClock"] = engine::FormatRoundTrip(wallClock);
    Json playJson = {
        {"firstLevel", levels.first}, {"lastLevel", levels.last}, {"mode", Marnivo::ToString(play.mode)}};
    if (play.maxMinutes) playJson["maxMinutes"] = *play.maxMinutes;
    playJson["powers"] = play.powers;
    playJson["autopilot"] = autopilot;
    playJson["x3"] = play.levelEnd.watchX3;
    playJson["after"] = ToString(play.levelEnd.after);
    json["play"] = playJson;
    json["ads"] = {{"interstitial", AdKindJson(ads.interstitial)},
                   {"banner", AdKindJson(ads.banner)},
                   {"rewardedVideo", AdKindJson(ads.rewardedVideo)},
                   {"seed", ads.seed}};
    if (startState) json["startState"] = *startState;
    if (startSettings) json["startSettings"] = *startSettings;
    if (adKeyShape) json["adKeyShape"] = *adKeyShape;
    Json inputJson = Json::array();
    // Parsing nests the line as an object in the file. Json::parse throws on malformed text, so
    // each input line must already be valid JSON.
    for (const std::string& line : input) inputJson.push_back(Json::parse(line));
    json["input"] = inputJson;
    Json checkpointsJson = Json::array();
    for (const Checkpoint& checkpoint : checkpoints) {
        Json state = Json::object();
        // ordered_json keeps the parts in the order they are held. Names must be unique within a
        // checkpoint, since a repeated one would overwrite the text before it and the hash is
        // taken over the parts.
        for (const engine::StateHash::Part& part : checkpoint.state.parts()) state[part.first] = part.second;
        checkpointsJson.push_back({{"time", checkpoint.time},
                                   {"hash", engine::HashText(checkpoint.state.value())},
                                   {"state", state}});
    }
    json["checkpoints"] = checkpointsJson;
    return json.dump(1);
}

std::optional<ReplayRecord> ReadReplayRecord(const std::filesystem::path& file,
                                             std::vector<Marnivo::ContentError>& errors) {
    // The caller's list may already hold errors from elsewhere; only those added from here on
    // count against this record.
    const size_t errorsBefore = errors.size();
    ContentReader reader(file.string(), errors);
    // Errors name the file as given; an empty folder leaves its path as it is.
    if (!reader.Open({})) return std::nullopt;
    ReplayRecord record;
    ContentObject root(reader, reader.root(), "");
    int32_t version = 0;
    // A different version is reported without stopping, so the remaining fields are still checked.
    if (root.Read("replay", version) && version != kFormatVersion)
        reader.Error("replay", "format " + std::to_string(version) + " is not known (this build reads " +
                                   std::to_string(kFormatVersion) + ")");
    ReadSeed(reader, root, "seed", record.seed);
    ReadHash(reader, root, "contentHash", record.contentHash);
    std::string wallClock;
    if (root.Read("wallClock", wallClock)) {
        if (const auto parsed = engine::ParseRoundTrip(wallClock))
            record.wallClock = *parsed;
        else
            reader.Error("wallClock", "expected a round-trip time, got \"" + wallClock + "\"");
    }
    ReadPlay(reader, root, record);
    if (const Marnivo::ContentJson* ads = root.Get("ads")) {
        ContentObject fields(reader, *ads, "ads");
        if (fields) ReadAdSettingsFields(reader, fields, record.ads);
    }
    // Both keys are optional: Has is asked first, so an absent one leaves its field unset. The
    // pointers lead straight into `record`.
    for (auto [key, text] :
         {std::pair{"startState", &record.startState}, std::pair{"startSettings", &record.startSettings}}) {
        std::string value;
        if (root.Has(key) && root.Read(key, value)) *text = std::move(value);
    }
    std::string shape;
    if (root.Has("adKeyShape") && root.Read("adKeyShape", shape)) {
        // "0x" is a set of two characters here, not a prefix: "00x0" passes, "0a" does not.
        if (shape.find_first_not_of("0x") != std::string::npos)
            reader.Error("adKeyShape", "expected only '0' and 'x', got \"" + shape + "\"");
        else
            record.adKeyShape = shape;
    }
    ReadInput(reader, root, record);
    ReadCheckpoints(reader, root, record);
    root.Finish();
    if (errors.size() != errorsBefore) return std::nullopt;
    return record;
}

// Depends on relative names and contents, not on where the folder lies. An empty result means
// failure and must not be compared as a hash; a folder without files still gives a real one, made
// from the start value.
std::string HashContentFolder(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // Only regular files enter the hash, so adding an empty subfolder does not change it.
        if (it->is_regular_file(error)) files.push_back(fs::relative(it->path(), folder, error));
    }
    if (error) return "";
    // Directory iteration has no specified order; without sorting, the same files could hash
    // differently on another machine.
    std::sort(files.begin(), files.end());
    uint64_t hash = engine::kHashStart;
    for (const fs::path& name : files) {
        const std::optional<std::string> bytes = engine::Files::ReadAllText(folder / name);
        // One file that cannot be read voids the whole hash, as a partial one would look like
        // different content.
        if (!bytes) return "";
        // Name and size first, so that bytes cannot slip from one file into the next.
        hash = engine::HashBytes(name.generic_string() + '\0' + std::to_string(bytes->size()) + '\0', hash);
        hash = engine::HashBytes(*bytes, hash);
    }
    return engine::HashText(hash);
}

}  // namespace vorgan
