/*
 * Parses the command line, runs the one command it names and turns the outcome into the process
 * exit code. RunProgram first settles the session options that the commands share (ad settings,
 * autopilot), then branches on the command's name and passes them on. Commands that run the game
 * open a GameSession and afterwards look up the save record through
 * PersistentDataManager::Instance(), because the exit code also depends on whether progress was
 * saved. Showing or restoring a save and validating content work on files alone, with no session.
 * Results go to standard output and refusals to standard error, except that Validate prints its
 * errors on standard output.
 */
#include "app/Program.h"

#include <unistd.h>
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/AdSettingsFile.h"
#include "app/BalanceCommand.h"
#include "app/BenchCommand.h"
#include "app/Campaign.h"
#include "app/CommandLine.h"
#include "app/ExitCode.h"
#include "app/GameSession.h"
#include "app/LevelRun.h"
#include "app/LevelSequence.h"
#include "app/MenuCommand.h"
#include "app/RecordSummary.h"
#include "app/Replay.h"
#include "app/WindowHandover.h"
#include "app/WindowOptions.h"
#include "content/ContentLoader.h"
#include "engine/core/Debug.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DateTimeText.h"
#include "engine/platform/Files.h"
#include "game/core/PersistentDataManager.h"
#include "game/core/SaveRecordFormat.h"

namespace vorgan {

namespace {

// A run that went well still fails when its progress did not reach the disk.
int ExitCodeAfterRun() {
    // A missing record counts as not saved, just like a failed save, so kExitOk needs both a live
    // record and no save failure.
    const Marnivo::PersistentDataManager* record = Marnivo::PersistentDataManager::Instance();
    if (record && !record->SaveFailed()) return kExitOk;
    std::cerr << "The progress of this run could not be saved\n";
    return kExitNotSaved;
}

// The order matters here: open, subscribe, launch, and only then look up and describe the record.
int Start(const SessionOptions& options, AfterStart afterStart) {
    auto session = GameSession::Open(options, std::cerr);
    if (!session) return 1;
    // Added before Launch so that the scenes loaded by the launch itself are printed. Declared
    // after the session, the subscription is also destroyed before it.
    const engine::Subscription sceneNames = session->runtime().scenes().sceneLoaded.Add(
        [](const std::string& name) { std::cout << "scene: " << name << "\n"; });
    session->Launch();
    Marnivo::PersistentDataManager* record = Marnivo::PersistentDataManager::Instance();
    if (!record) return 1;
    std::cout << "vorgan started (data folder " << session->runtime().dataFolder().string() << ")\n"
              << DescribeRecord(*record, session->content());
    // Worked out before the early exit below, since nothing runs after _Exit.
    const int exitCode = ExitCodeAfterRun();
    if (afterStart == AfterStart::exitProcess) {
        // _Exit runs no destructors or exit handlers and need not write out buffered text. The C++
        // stream and then all C output streams are therefore flushed by hand, or the summary could
        // be lost when output goes to a pipe or file.
        std::cout.flush();
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }
    return exitCode;
}

// The whole script is checked before anything runs: a bad line refuses the run with its line number.
std::shared_ptr<engine::InputSource> ReadInputScript(const std::filesystem::path& file) {
    std::vector<std::string> errors;
    std::shared_ptr<engine::InputSource> script = engine::ScriptedInput::FromFile(file, errors);
    for (const std::string& error : errors) std::cerr << error << "\n";
    if (!script) std::cerr << "input script " << file.string() << " refused; nothing played\n";
    return script;
}

// An explicit folder wins over the platform default. Recording, the save commands and the ad
// settings all go through this function, so they agree on where the player's files are.
std::filesystem::path DataFolderOf(const SessionOptions& options) {
    return options.dataFolder.empty() ? engine::DefaultDataFolder() : options.dataFolder;
}

// One level (--level), or several one after another (--levels), whose summary is then a list.
int Play(SessionOptions options, PlayOptions play, std::optional<LevelRange> levels,
         const std::string& summaryFile, const RecordRequest& recordRequest) {
    // A single level becomes a range of one, so the rest handles one shape: --level 4 gives 4 to
    // 4.
    const LevelRange range = levels.value_or(LevelRange{play.level, play.level});
    std::optional<ReplayRecord> record;
    // Must come before the session opens: BeginRecord copies the saved files as they stand before
    // the run, and it sets options.wallClock, which the session then has to use for a replay to
    // see the same time.
    if (!recordRequest.file.empty())
        record = BeginRecord(options, DataFolderOf(options), play, range, recordRequest.inputScript);
    auto session = GameSession::Open(options, std::cerr);
    if (!session) return 1;
    // Before the start-up flow: a refused run must not have saved anything.
    for (const int level : {range.first, range.last}) {
        // Levels are indices from zero, so a catalogue of 12 accepts 0 to 11. With both ends
        // inside, every level between them is inside too.
        if (level < 0 || level >= static_cast<int>(session->content().levels.size())) {
            std::cerr << "Level not found: " << level << " (the catalogue has "
                      << session->content().levels.size() << " levels)\n";
            return kExitUsage;
        }
    }
    std::optional<StateCheckpoints> checkpoints;
    if (record) {
        // The watcher keeps reading this session's runtime, so it is built after the session and
        // destroyed before it. It lives in this function because play.watch is a plain pointer
        // that must stay valid throughout PlayLevels.
        checkpoints.emplace(session->runtime());
        play.watch = &*checkpoints;
    }
    const std::vector<PlayOutcome> outcomes = PlayLevels(*session, play, range, std::cout);
    // The summary's shape follows the option used, not the number of levels played: --levels 3-3
    // still gives a list.
    const std::string summary = OutcomesJson(outcomes, levels.has_value());
    // Written before the outcomes are judged, so a run that stopped early still leaves its
    // summary. A failed write ends the command here, before any record file is written.
    if (!summaryFile.empty() && !engine::Files::WriteAllTextAtomic(summaryFile, summary + "\n")) return 1;
    if (record) {
        // The closing checkpoint has to be taken before the list is copied into the record, or the
        // recorded run would lack its end state.
        checkpoints->AtEnd();
        record->checkpoints = checkpoints->taken();
        if (!engine::Files::WriteAllTextAtomic(recordRequest.file, record->ToJson() + "\n"))
            return kExitFailed;
    }
    const PlayOutcome& last = outcomes.back();
    if (!last.started) {
        std::cerr << "level " << last.level << " could not be started\n";
        return 1;
    }
    // A sequence can stop short of its range, so the last outcome must be for the last level asked
    // for and must have ended. For levels 3 to 6, a final outcome for level 5 gives kExitFailed.
    // Only a complete run goes on to the question of whether it was saved.
    const bool allPlayed = last.level == range.last && last.ended;
    return allPlayed ? ExitCodeAfterRun() : kExitFailed;
}

int ShowSave(const SessionOptions& options) {
    const std::filesystem::path file = DataFolderOf(options) / "state.json";
    // No file is a normal state for a player without progress, so it is reported with exit code 0,
    // while an unreadable or damaged file gives 1.
    if (!engine::Files::Exists(file)) {
        std::cout << "No save record at " << file.string() << "\n";
        return 0;
    }
    const std::optional<std::string> text = engine::Files::ReadAllText(file);
    Marnivo::SaveRecord record;
    std::string error;
    if (!text) {
        std::cerr << "Cannot read " << file.string() << "\n";
        return 1;
    }
    if (!Marnivo::ReadSaveRecord(*text, record, error)) {
        std::cerr << file.string() << " is damaged: " << error << "\n";
        return 1;
    }
    // Prints the record as the game's reader understood it, written out again, rather than the
    // file's raw text. The ordered JSON type keeps the writer's field order, and dump(2) indents
    // by two spaces.
    std::cout << nlohmann::ordered_json::parse(Marnivo::WriteSaveRecord(record)).dump(2) << "\n";
    return 0;
}

// Puts a kept copy of the save record back once it reads as a whole record, with the game's own reader.
// The record it replaces is kept aside first, so a restore loses nothing either.
int RestoreSave(const SessionOptions& options, const std::filesystem::path& copy) {
    const std::filesystem::path file = DataFolderOf(options) / "state.json";
    const std::optional<std::string> text = engine::Files::ReadAllText(copy);
    if (!text) {
        std::cerr << "Cannot read " << copy.string() << "; nothing restored\n";
        return kExitFailed;
    }
    Marnivo::SaveRecord record;
    // Preset because an empty text short-circuits the test below: the reader is then never called
    // and could not supply a reason for the message.
    std::string error = "empty";
    // Everything is checked before the current record is touched, so a bad copy leaves the data
    // folder as it was.
    if (text->empty() || !Marnivo::ReadSaveRecord(*text, record, error)) {
        std::cerr << copy.string() << " is not a usable save record (" << error << "); nothing restored\n";
        return kExitFailed;
    }
    std::optional<std::filesystem::path> aside;
    if (engine::Files::Exists(file)) {
        // If the current record cannot be moved aside the restore stops, since the write below
        // would otherwise replace the only copy of it.
        aside = engine::Files::MoveAside(file, "replaced");
        if (!aside) {
            std::cerr << "Cannot keep the current record aside; nothing restored\n";
            return kExitFailed;
        }
        std::cout << "The current record was kept as " << aside->string() << "\n";
    }
    // Writes the copy's own text, not the parsed record, which served only as a check.
    if (!engine::Files::WriteAllTextAtomic(file, *text)) {
        // A full disk: the current record goes back into its place rather than leave none there.
        if (aside && std::rename(aside->c_str(), file.c_str()) == 0)
            std::cerr << "Nothing restored; the current record is back in " << file.string() << "\n";
        return kExitFailed;
    }
    std::cout << "Restored " << copy.string() << " as " << file.string() << "\n";
    return kExitOk;
}

// The map screen's reset: the file goes, the record takes its starting values (saved at the next save).
int ResetSave(const SessionOptions& options) {
    auto session = GameSession::Open(options, std::cerr);
    if (!session) return 1;
    // The record is looked up after the launch and may still be null, hence the test before it is
    // reset.
    session->Launch();
    Marnivo::PersistentDataManager* record = Marnivo::PersistentDataManager::Instance();
    if (!record) return 1;
    // Clearing comes first and filling second; the other way round, the reset would act on the
    // fresh starting values.
    record->ResetSavedData();
    record->FillInitialData();
    std::cout << "Progress reset; no save file until the game saves again\n"
              << DescribeRecord(*record, session->content());
    return 0;
}

// An empty folder means the bundled content. The content is dereferenced only once the result is
// ok; otherwise each error is listed, followed by their count.
int Validate(const std::filesystem::path& folder) {
    const std::filesystem::path checked = folder.empty() ? BundledContentFolder() : folder;
    const Marnivo::ContentLoadResult result = Marnivo::LoadContent(checked);
    for (const Marnivo::ContentError& error : result.errors) std::cout << Marnivo::ToString(error) << "\n";
    if (!result.ok()) {
        std::cout << result.errors.size() << " error(s) in " << checked.string() << "\n";
        return 1;
    }
    const Marnivo::GameContent& content = *result.content;
    std::cout << checked.string() << ": " << content.levels.size() << " levels, " << content.monsters.size()
              << " monsters, " << content.sounds.size() << " sounds, no errors\n";
    return 0;
}

// The whole campaign with the bot; the report goes to the screen and, as JSON, to `reportFile`.
int Campaign(CampaignOptions& campaign, const std::filesystem::path& policyFile,
             const std::string& reportFile) {
    // Without a policy file the campaign keeps the policy already in its options. A refused file
    // ends the command before anything is played.
    if (!policyFile.empty()) {
        std::vector<Marnivo::ContentError> errors;
        const std::optional<CampaignPolicy> policy = ReadCampaignPolicy(policyFile, errors);
        for (const Marnivo::ContentError& error : errors) std::cerr << Marnivo::ToString(error) << "\n";
        if (!policy) {
            std::cerr << "policy " << policyFile.string() << " refused; nothing played\n";
            return kExitUsage;
        }
        campaign.policy = *policy;
    }
    // Tells RunCampaign whether standard output is a terminal rather than a pipe or file.
    const std::optional<CampaignReport> report =
        RunCampaign(campaign, std::cout, ::isatty(STDOUT_FILENO) == 1, std::cerr);
    if (!report) return kExitFailed;
    std::cout << report->Describe();
    // The report is written before the save check, so a run whose progress was not saved still
    // leaves it on disk.
    if (!reportFile.empty() && !engine::Files::WriteAllTextAtomic(reportFile, report->ToJson() + "\n"))
        return kExitFailed;
    if (!report->saved) {
        std::cerr << "The progress of this run could not be saved\n";
        return kExitNotSaved;
    }
    // Reached only when the progress was saved, so an unsaved run reports kExitNotSaved whatever
    // stopped it. The comparison is on the exact text of stoppedBy: rewording that text where it
    // is set would turn this failure into a success.
    return report->stoppedBy == "no level left to try" ? kExitFailed : kExitOk;
}

int Menu(const SessionOptions& options, const std::vector<std::string>& words) {
    std::string error;
    // The steps are parsed in full before the session opens, so a mistake in the last word stops
    // the first step from running too.
    const std::optional<std::vector<MenuStep>> steps = ParseMenuSteps(words, error);
    if (!steps) {
        std::cerr << "menu: " << error << "\n";
        return kExitUsage;
    }
    auto session = GameSession::Open(options, std::cerr);
    if (!session) return kExitFailed;
    return RunMenu(*session, *steps, std::cout, std::cerr) ? ExitCodeAfterRun() : kExitFailed;
}

// Play's own checks and settings, once the command line has parsed.
int PlayCommand(const SessionOptions& options, PlayRequest& request) {
    PlayOptions& play = request.options;
    // Dereferenced without a test, so request.mode must already be a name that LevelModeFromString
    // knows. The same holds for request.after further down.
    play.mode = *Marnivo::LevelModeFromString(request.mode);
    play.powers = !request.noPowers;
    // Asks whether the option was given, not what it holds, so that the default in PlayOptions
    // stands when it was not.
    if (request.maxMinutesOption->count() > 0) play.maxMinutes = request.maxMinutes;
    const std::optional<LevelRange> levels =
        request.levels.empty() ? std::nullopt : ParseLevelRange(request.levels);
    // Level 0 is a real level, so only the option's count can tell "not given" from "given as 0".
    if (request.levelOption->count() == 0 && !levels) {
        std::cerr << "play needs --level N or --levels FIRST-LAST\n";
        return kExitUsage;
    }
    if (levels && play.mode == Marnivo::LevelModeEnum::free) {
        std::cerr << "--levels plays timed levels; free play has no end to go on from\n";
        return kExitUsage;
    }
    play.levelEnd.after = *WayOutFromString(request.after);
    if (!request.inputFile.empty()) {
        play.input = ReadInputScript(request.inputFile);
        if (!play.input) return kExitUsage;
        // The script's text is read a second time only when recording: play.input holds the parsed
        // source, while BeginRecord needs the lines themselves.
        if (!request.record.file.empty())
            request.record.inputScript = engine::Files::ReadAllText(request.inputFile).value_or("");
    }
    return Play(options, play, levels, request.summaryFile, request.record);
}

int BalanceCommand(const CLI::App& balance, BalanceRequest& request) {
    // A subcommand means merging earlier results, which needs no levels, so this comes before the
    // check for them.
    if (!balance.get_subcommands().empty())
        return MergeBalance(request.mergeFolders, request.mergeOut, std::cout, std::cerr);
    if (request.levels.empty()) {
        std::cerr << "balance needs --levels FIRST-LAST\n";
        return kExitUsage;
    }
    std::string error;
    BalanceBatch& batch = request.batch;
    // The three parsed values are dereferenced untested, so the strings must be well formed by
    // this point; `error` is filled in but not shown.
    batch.levels = *ParseLevelRange(request.levels);
    batch.modes = *ParseModes(request.modes, error);
    batch.shard = *ParseShard(request.shard);
    // Resolved against the current folder, so the path names the same place from any working
    // directory. An empty path is left empty.
    if (!batch.contentFolder.empty()) batch.contentFolder = std::filesystem::absolute(batch.contentFolder);
    return RunBalance(batch, request.jobs, request.out, std::cout, std::cerr);
}

int ReplayCommand(const CommandLine& line) {
    // A difference and a failed replay share one exit code; the text printed by Replay tells them
    // apart. The return after the switch covers a value outside the listed ones.
    switch (Replay(line.replayFile, line.replayContent, std::cout, std::cerr)) {
        case ReplayResult::same:
            return kExitOk;
        case ReplayResult::refused:
            return kExitUsage;
        case ReplayResult::different:
        case ReplayResult::failed:
            return kExitFailed;
    }
    return kExitFailed;
}

}  // namespace

int RunProgram(int argc, char** argv, WindowFrontEnd frontEnd, AfterStart afterStart) {
    CLI::App app{"vorgan: the monster smashes the city, headless"};
    // Guarantees that exactly one command was parsed, which makes the front() call below valid.
    app.require_subcommand(1);
    CommandLine line;
    AddCommands(app, line, argc, argv);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // app.exit prints the help or the error message and returns 0 for a help request, so that
        // case maps to kExitOk.
        return app.exit(e) == 0 ? kExitOk : kExitUsage;  // --help is not a usage error
    }
    if (line.quiet) engine::Debug::SetStderrLevel(engine::LogLevel::Warning);

    // The simulated ad network: ads.json in the data folder, then the command line.
    SessionOptions& options = line.session;
    std::vector<Marnivo::ContentError> adsErrors;
    // Errors in the file are reported but do not stop the program. The command line is applied
    // afterwards, so it wins over the file.
    options.ads = ReadAdSettings(DataFolderOf(options), adsErrors);
    for (const Marnivo::ContentError& error : adsErrors) std::cerr << Marnivo::ToString(error) << "\n";
    if (!adsErrors.empty()) {
        std::cerr << "ads.json in " << DataFolderOf(options).string()
                  << " ignored: the ad network keeps its defaults\n";
    }
    for (engine::SimulatedAdKindSettings* kind :
         {&options.ads.interstitial, &options.ads.banner, &options.ads.rewardedVideo}) {
        // A negative value means the option was not given, so 0 is a real setting: it overrides
        // the fill rate of all three kinds of ad.
        if (line.adsFill >= 0) kind->fillRate = line.adsFill;
        if (!line.adsViewer.empty()) ParseViewer(line.adsViewer, kind->viewer);
    }
    // A script and the autopilot never drive the same run: giving an input file switches the
    // autopilot off even when the pilot is "auto".
    options.scenes.autopilot = line.play.pilot == "auto" && line.play.inputFile.empty();

    const CLI::App& command = *app.get_subcommands().front();
    const std::string& name = command.get_name();
    if (name == "play") return PlayCommand(options, line.play);
    if (name == "bench") {
        BenchOptions& bench = line.bench.options;
        bench.mode = *Marnivo::LevelModeFromString(line.bench.mode);
        // A single level shrinks the range to its first entry: with first at 3, the range becomes
        // 3 to 3. A --levels value, applied next, replaces the whole range.
        if (line.bench.levelOption->count() > 0) bench.levels.last = bench.levels.first;
        if (!line.bench.levels.empty()) bench.levels = *ParseLevelRange(line.bench.levels);
        return RunBench(options, bench, std::cout, std::cerr) ? kExitOk : kExitFailed;
    }
    if (name == "start") return Start(options, afterStart);
    if (name == "campaign") {
        line.campaign.options.session = options;
        return Campaign(line.campaign.options, line.campaign.policyFile, line.campaign.reportFile);
    }
    if (name == "save") {
        const std::string& action = command.get_subcommands().front()->get_name();
        if (action == "show") return ShowSave(options);
        if (action == "reset") return ResetSave(options);
        // The action that is neither show nor reset is taken to be restore, so a new save action
        // needs its own test above this line.
        return RestoreSave(options, line.restoreFile);
    }
    if (name == "validate") return Validate(line.validateFolder);
    if (name == "balance") return BalanceCommand(command, line.balance);
    if (name == "replay") return ReplayCommand(line);
    if (name == "window") {
        WindowOptions& window = line.window.options;
        window.mode = *Marnivo::LevelModeFromString(line.window.mode);
        const WindowSize size = *ParseWindowSize(line.window.size);
        window.width = size.width;
        window.height = size.height;
        // Without a front end the original arguments are handed over, not the parsed options, so
        // the window program parses them again itself.
        return frontEnd ? frontEnd(options, window) : HandOverToWindowProgram(argc, argv);
    }
    // What is left is the menu.
    if (!line.menuClock.empty()) options.wallClock = engine::ParseRoundTrip(line.menuClock);
    // The menu's steps are the words the parser left over; ParseMenuSteps gives them their
    // meaning.
    return Menu(options, command.remaining());
}

}  // namespace vorgan
