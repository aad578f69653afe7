/*
 * Records what a run started from and checks later that playing it again gives the same game
 * states. BeginRecord captures the seed, clock, content hash, saved files and input before the
 * run, while StateCheckpoints hashes the state at intervals and once at the end. Replay rebuilds
 * those conditions in a temporary data folder, plays the same levels with a new StateCheckpoints
 * and passes both lists to FirstDifference. The two runs are comparable only if everything that
 * steers the game comes from the record.
 */
#include "app/Replay.h"

#include <fmt/format.h>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "app/GameStateHash.h"
#include "app/LevelSequence.h"
#include "engine/core/Runtime.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/DateTimeText.h"
#include "engine/platform/Files.h"
#include "engine/platform/JsonText.h"
#include "game/services/AdManager.h"

namespace vorgan {

namespace {

constexpr const char* kStateFile = "state.json";
constexpr const char* kSettingsFile = "settings.json";

// Keeps the key's length and which characters are digits or a to f, but not the characters
// themselves: "3fZ-9" becomes "00xx0". Applied to its own result it changes nothing, so recording
// a run that uses a shape keeps that shape.
std::string KeyShape(std::string key) {
    for (char& c : key) c = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') ? '0' : 'x';
    return key;
}

// The settings file without the advertising key, whose shape is kept apart. A file that is not JSON is
// left out: the game reads it as empty settings anyway, and it may hold the key.
void KeepSettings(const std::string& text, ReplayRecord& record) {
    nlohmann::ordered_json settings;
    std::string error;
    if (!engine::ParseJson(text, settings, error) || !settings.is_object()) return;
    const auto key = settings.find(Marnivo::AdManager::kAppKeySetting);
    if (key != settings.end()) {
        if (key->is_string() && !key->get<std::string>().empty())
            record.adKeyShape = KeyShape(key->get<std::string>());
        // Erased whatever its type, even when it is empty or not a string and so left no shape.
        // The iterator is invalid after this, so the shape has to be read first.
        settings.erase(key);
    }
    record.startSettings = settings.dump();
}

// The advertising key for the replay's run: the recorded shape, or none; the old value comes back.
class ScopedAdKey {
public:
    explicit ScopedAdKey(const std::optional<std::string>& shape) {
        // Copied into a string before the variable changes, because the pointer from getenv may
        // not survive setenv. An unset variable leaves previous_ empty, which lets the destructor
        // tell "was unset" from "was set to an empty text".
        if (const char* old = std::getenv(Marnivo::AdManager::kAppKeyVariable)) previous_ = old;
        if (shape)
            ::setenv(Marnivo::AdManager::kAppKeyVariable, shape->c_str(), 1);
        else
            ::unsetenv(Marnivo::AdManager::kAppKeyVariable);
    }
    ~ScopedAdKey() {
        if (previous_)
            ::setenv(Marnivo::AdManager::kAppKeyVariable, previous_->c_str(), 1);
        else
            ::unsetenv(Marnivo::AdManager::kAppKeyVariable);
    }
    // A copy would put the old value back a second time, possibly in the middle of another scope.
    ScopedAdKey(const ScopedAdKey&) = delete;
    ScopedAdKey& operator=(const ScopedAdKey&) = delete;

private:
    std::optional<std::string> previous_;
};

// For a time of 12.5 this gives "at 12.50 s of game time", or "at the end, 12.50 s of game time"
// for the last checkpoint.
std::string AtTime(const Checkpoint& checkpoint, bool last) {
    return fmt::format("{} {:.2f} s of game time", last ? "at the end," : "at", checkpoint.time);
}

// A folder of its own under the system's temporary folder, removed with everything in it at the end.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorgan-replay-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so the string holds the real name only
        // after success. On failure path_ stays empty, which callers must check.
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        // The overload with an error code is used so that a failed removal does not throw out of
        // the destructor.
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace

void StateCheckpoints::FrameEnded() {
    const double time = runtime_.clock().time;
    if (time < next_) return;
    Take();
    // Moves to the next whole multiple of the interval, not to the current time plus one interval,
    // so frame lengths do not make the checkpoints drift. If the interval were 10, a frame ending
    // at 34.2 would set the next one to 40, and multiples skipped by a long frame get no
    // checkpoint of their own.
    next_ = (std::floor(time / kInterval) + 1) * kInterval;
}

// Ignores the interval, so even a run shorter than one interval has a checkpoint to compare.
void StateCheckpoints::AtEnd() {
    Take();
}

void StateCheckpoints::Take() {
    taken_.push_back({runtime_.clock().time, HashGameState(runtime_)});
}

std::string FirstDifference(const std::vector<Checkpoint>& recorded,
                            const std::vector<Checkpoint>& replayed) {
    // Checkpoints are paired by position. Only the shared part is compared first, so a difference
    // in state is reported ahead of a difference in length.
    const size_t common = std::min(recorded.size(), replayed.size());
    for (size_t i = 0; i < common; ++i) {
        const std::string difference =
            recorded[i].state.FirstDifference(replayed[i].state, "recorded", "replayed");
        if (!difference.empty()) return AtTime(recorded[i], i + 1 == recorded.size()) + ": " + difference;
    }
    if (recorded.size() == replayed.size()) return "";
    // Every common checkpoint agrees, yet one run went on longer: the earlier end is the first difference.
    const Checkpoint& end = recorded.size() < replayed.size() ? recorded.back() : replayed.back();
    return fmt::format("at {:.2f} s of game time: the {} run ended, the {} one went on", end.time,
                       recorded.size() < replayed.size() ? "recorded" : "replayed",
                       recorded.size() < replayed.size() ? "replayed" : "recorded");
}

ReplayRecord BeginRecord(SessionOptions& options, const std::filesystem::path& dataFolder,
                         const PlayOptions& play, LevelRange levels, std::string_view inputScript) {
    // The clock as the record will read it back (100 ns ticks), for this run and its replays alike.
    const auto now = options.wallClock.value_or(std::chrono::system_clock::now());
    // Formatting and parsing drops what the text form cannot hold. The rounded time goes into the
    // caller's options, so the recorded run itself uses it and not just its replays.
    options.wallClock = engine::ParseRoundTrip(engine::FormatRoundTrip(now)).value_or(now);
    ReplayRecord record;
    record.seed = options.seed;
    record.contentHash =
        HashContentFolder(options.contentFolder.empty() ? BundledContentFolder() : options.contentFolder);
    record.wallClock = *options.wallClock;
    record.levels = levels;
    record.play = play;
    record.play.input = nullptr;  // kept as the script's lines
    record.autopilot = options.scenes.autopilot;
    record.ads = options.ads;
    const std::optional<std::string> state = engine::Files::ReadAllText(dataFolder / kStateFile);
    // A missing or empty file leaves startState unset, and the replay then writes no such file
    // either.
    if (state && !state->empty()) record.startState = *state;
    if (const std::optional<std::string> settings = engine::Files::ReadAllText(dataFolder / kSettingsFile))
        KeepSettings(*settings, record);
    // The variable wins over the setting, as in the game.
    const char* keyVariable = std::getenv(Marnivo::AdManager::kAppKeyVariable);
    // An empty variable counts as not set, so a shape taken from the settings file stays.
    if (keyVariable && *keyVariable) record.adKeyShape = KeyShape(keyVariable);
    // The script was checked before: each line is one JSON object, kept in its compact form.
    std::istringstream lines{std::string(inputScript)};
    for (std::string line; std::getline(lines, line);) {
        nlohmann::json parsed;
        std::string error;
        // Blank lines are skipped, so the record's list holds only the script's actual entries.
        if (line.find_first_not_of(" \t\r") != std::string::npos && engine::ParseJson(line, parsed, error))
            record.input.push_back(parsed.dump());
    }
    return record;
}

ReplayResult Replay(const std::filesystem::path& file, const std::filesystem::path& contentFolder,
                    std::ostream& out, std::ostream& err) {
    std::vector<Marnivo::ContentError> errors;
    const std::optional<ReplayRecord> record = ReadReplayRecord(file, errors);
    for (const Marnivo::ContentError& error : errors) err << Marnivo::ToString(error) << "\n";
    if (!record) {
        err << file.string() << " refused; nothing replayed\n";
        return ReplayResult::refused;
    }
    const std::filesystem::path content = contentFolder.empty() ? BundledContentFolder() : contentFolder;
    const std::string contentHash = HashContentFolder(content);
    // Different content is only a warning, which allows a replay to show whether a content change
    // alters the run.
    if (contentHash != record->contentHash) {
        out << "the content in " << content.string() << " is not the recorded one (hash "
            << (contentHash.empty() ? "unreadable" : contentHash) << ", recorded " << record->contentHash
            << "); replaying on it anyway\n";
    }

    // Never the player's own data folder: a replay must not touch their progress.
    const ScratchFolder dataFolder;
    if (dataFolder.path().empty()) {
        err << "no temporary data folder for the replay\n";
        return ReplayResult::failed;
    }
    // Both files must be in place before the session opens on this folder. One that the record
    // lacks is not written, so the replay starts without it as well.
    if ((record->startState &&
         !engine::Files::WriteAllTextAtomic(dataFolder.path() / kStateFile, *record->startState)) ||
        (record->startSettings &&
         !engine::Files::WriteAllTextAtomic(dataFolder.path() / kSettingsFile, *record->startSettings)))
        return ReplayResult::failed;

    SessionOptions options;
    options.dataFolder = dataFolder.path();
    options.contentFolder = content;
    options.seed = record->seed;
    options.wallClock = record->wallClock;
    options.ads = record->ads;
    options.scenes.autopilot = record->autopilot;
    std::vector<Checkpoint> replayed;
    {
        // Declared before the session, so it is destroyed after it: the recorded shape stays in
        // the environment for the session's whole life, and the old value returns once the session
        // is gone.
        const ScopedAdKey adKey(record->adKeyShape);
        auto session = GameSession::Open(options, err);
        if (!session) return ReplayResult::failed;
        const size_t levelCount = session->content().levels.size();
        // Checked against the content used now, which may have fewer levels than the recorded one:
        // with 12 levels, a last level of 12 is refused.
        if (static_cast<size_t>(record->levels.last) >= levelCount) {
            err << file.string() << ": play.lastLevel: level " << record->levels.last
                << " is not in the catalogue (" << levelCount << " levels); nothing replayed\n";
            return ReplayResult::refused;
        }
        // A copy, because the input source and the watcher belong to this run alone and the record
        // stays unchanged.
        PlayOptions play = record->play;
        if (!record->input.empty()) {
            std::string script;
            for (const std::string& line : record->input) script += line + "\n";
            std::vector<std::string> inputErrors;
            play.input =
                engine::ScriptedInput::FromText(script, inputErrors);  // checked when the record was read
        }
        StateCheckpoints checkpoints(session->runtime());
        play.watch = &checkpoints;
        std::ostringstream playLines;  // the run's own lines; the replay reports only its verdict
        PlayLevels(*session, play, record->levels, playLines);
        checkpoints.AtEnd();
        // Copied out of the block because the checkpoints and the session end with it, while the
        // comparison comes after.
        replayed = checkpoints.taken();
    }
    const std::string difference = FirstDifference(record->checkpoints, replayed);
    if (!difference.empty()) {
        out << "replay differs " << difference << "\n";
        return ReplayResult::different;
    }
    // Reading the last checkpoint is valid because AtEnd has added at least one.
    out << "replay matches: " << replayed.size() << " checkpoints, "
        << fmt::format("{:.2f}", replayed.back().time) << " s of game time, state hash "
        << engine::HashText(replayed.back().state.value()) << "\n";
    return ReplayResult::same;
}

}  // namespace vorgan
