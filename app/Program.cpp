#include "app/Program.h"

#include <unistd.h>
#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/AdSettingsFile.h"
#include "app/BalanceCommand.h"
#include "app/BenchCommand.h"
#include "app/Campaign.h"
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
    const Marnivo::PersistentDataManager* record = Marnivo::PersistentDataManager::Instance();
    if (record && !record->SaveFailed()) return kExitOk;
    std::cerr << "The progress of this run could not be saved\n";
    return kExitNotSaved;
}

int Start(const SessionOptions& options) {
    auto session = GameSession::Open(options, std::cerr);
    if (!session) return 1;
    const engine::Subscription sceneNames = session->runtime().scenes().sceneLoaded.Add(
        [](const std::string& name) { std::cout << "scene: " << name << "\n"; });
    session->Launch();
    Marnivo::PersistentDataManager* record = Marnivo::PersistentDataManager::Instance();
    if (!record) return 1;
    std::cout << "vorgan started (data folder " << session->runtime().dataFolder().string() << ")\n"
              << DescribeRecord(*record, session->content());
    return ExitCodeAfterRun();
}

// Minutes of game time: a number above 0 that a run can reach (not nan, not infinite).
CLI::Validator FiniteMinutes() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
                value <= 0)
                return "must be a finite number of minutes above 0, not '" + text + "'";
            return "";
        },
        "MINUTES");
}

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
            while (!folder.empty() && !fs::exists(folder, ec) && folder != folder.parent_path())
                folder = folder.parent_path();
            if (folder.empty()) folder = ".";
            if (!fs::is_directory(folder, ec)) return "'" + folder.string() + "' is not a folder";
            if (::access(folder.c_str(), W_OK | X_OK) != 0)
                return "cannot write in '" + folder.string() + "'";
            return "";
        },
        "FILE");
}

// The whole script is checked before anything runs: a bad line refuses the run with its line number.
std::shared_ptr<engine::InputSource> ReadInputScript(const std::filesystem::path& file) {
    std::vector<std::string> errors;
    std::shared_ptr<engine::InputSource> script = engine::ScriptedInput::FromFile(file, errors);
    for (const std::string& error : errors) std::cerr << error << "\n";
    if (!script) std::cerr << "input script " << file.string() << " refused; nothing played\n";
    return script;
}

std::filesystem::path DataFolderOf(const SessionOptions& options) {
    return options.dataFolder.empty() ? engine::DefaultDataFolder() : options.dataFolder;
}

// Where --record writes, and the text of the input script it keeps.
struct RecordRequest {
    std::string file;
    std::string inputScript;
};

// One level (--level), or several one after another (--levels), whose summary is then a list.
int Play(SessionOptions options, PlayOptions play, std::optional<LevelRange> levels,
         const std::string& summaryFile, const RecordRequest& recordRequest) {
    const LevelRange range = levels.value_or(LevelRange{play.level, play.level});
    std::optional<ReplayRecord> record;
    if (!recordRequest.file.empty())
        record = BeginRecord(options, DataFolderOf(options), play, range, recordRequest.inputScript);
    auto session = GameSession::Open(options, std::cerr);
    if (!session) return 1;
    // Before the start-up flow: a refused run must not have saved anything.
    for (const int level : {range.first, range.last}) {
        if (level < 0 || level >= static_cast<int>(session->content().levels.size())) {
            std::cerr << "Level not found: " << level << " (the catalogue has "
                      << session->content().levels.size() << " levels)\n";
            return kExitUsage;
        }
    }
    std::optional<StateCheckpoints> checkpoints;
    if (record) {
        checkpoints.emplace(session->runtime());
        play.watch = &*checkpoints;
    }
    const std::vector<PlayOutcome> outcomes = PlayLevels(*session, play, range, std::cout);
    const std::string summary = OutcomesJson(outcomes, levels.has_value());
    if (!summaryFile.empty() && !engine::Files::WriteAllTextAtomic(summaryFile, summary + "\n")) return 1;
    if (record) {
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
    const bool allPlayed = last.level == range.last && last.ended;
    return allPlayed ? ExitCodeAfterRun() : kExitFailed;
}

int ShowSave(const SessionOptions& options) {
    const std::filesystem::path file = DataFolderOf(options) / "state.json";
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
    std::string error = "empty";
    if (text->empty() || !Marnivo::ReadSaveRecord(*text, record, error)) {
        std::cerr << copy.string() << " is not a usable save record (" << error << "); nothing restored\n";
        return kExitFailed;
    }
    std::optional<std::filesystem::path> aside;
    if (engine::Files::Exists(file)) {
        aside = engine::Files::MoveAside(file, "replaced");
        if (!aside) {
            std::cerr << "Cannot keep the current record aside; nothing restored\n";
            return kExitFailed;
        }
        std::cout << "The current record was kept as " << aside->string() << "\n";
    }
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
    session->Launch();
    Marnivo::PersistentDataManager* record = Marnivo::PersistentDataManager::Instance();
    if (!record) return 1;
    record->ResetSavedData();
    record->FillInitialData();
    std::cout << "Progress reset; no save file until the game saves again\n"
              << DescribeRecord(*record, session->content());
    return 0;
}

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
    const std::optional<CampaignReport> report =
        RunCampaign(campaign, std::cout, ::isatty(STDOUT_FILENO) == 1, std::cerr);
    if (!report) return kExitFailed;
    std::cout << report->Describe();
    if (!reportFile.empty() && !engine::Files::WriteAllTextAtomic(reportFile, report->ToJson() + "\n"))
        return kExitFailed;
    if (!report->saved) {
        std::cerr << "The progress of this run could not be saved\n";
        return kExitNotSaved;
    }
    return report->stoppedBy == "no level left to try" ? kExitFailed : kExitOk;
}

int Menu(const SessionOptions& options, const std::vector<std::string>& words) {
    std::string error;
    const std::optional<std::vector<MenuStep>> steps = ParseMenuSteps(words, error);
    if (!steps) {
        std::cerr << "menu: " << error << "\n";
        return kExitUsage;
    }
    auto session = GameSession::Open(options, std::cerr);
    if (!session) return kExitFailed;
    return RunMenu(*session, *steps, std::cout, std::cerr) ? ExitCodeAfterRun() : kExitFailed;
}

}  // namespace

int RunProgram(int argc, char** argv, WindowFrontEnd frontEnd) {
    CLI::App app{"vorgan: the monster smashes the city, headless"};
    app.require_subcommand(1);
    SessionOptions options;
    bool quiet = false;
    auto addSessionOptions = [&](CLI::App* command, bool withContent) {
        command->add_option("--data-dir", options.dataFolder,
                            "Folder of the save record, settings and analytics");
        if (withContent) {
            command->add_option("--content", options.contentFolder,
                                "Content folder (default: the bundled game)");
            command->add_option("--seed", options.seed, "Seed of the run's randomness");
        }
        command->add_flag("--quiet", quiet, "Log only warnings and errors");
    };

    CLI::App* start = app.add_subcommand("start", "Launch the game as a phone would and print a summary");
    addSessionOptions(start, true);

    CLI::App* play = app.add_subcommand("play", "Play one level headless until it ends");
    addSessionOptions(play, true);
    PlayOptions playOptions;
    std::string modeName = "normal";
    std::string summaryFile;
    CLI::Option* levelOption = play->add_option("--level", playOptions.level, "Level index in the catalogue");
    std::string levelsText;
    play->add_option("--levels", levelsText,
                     "Levels FIRST-LAST played one after another, each left for the next one")
        ->check(LevelRangeText())
        ->excludes(levelOption);
    std::string afterName = "next";
    play->add_option("--after", afterName, "How the bot leaves the (last) level's end window")
        ->check(CLI::IsMember({"next", "restart", "map"}));
    play->add_flag("--x3", playOptions.levelEnd.watchX3,
                   "The bot watches the video that triples the level's total");
    play->add_option("--mode", modeName, "Difficulty mode")
        ->check(CLI::IsMember({"free", "normal", "hard1", "hard2"}));
    double maxMinutes = 0;
    CLI::Option* maxMinutesOption =
        play->add_option(
                "--max-minutes", maxMinutes,
                "Stop a level that has not ended after this much game time (default 30, free play 3)")
            ->check(FiniteMinutes());
    play->add_option("--summary", summaryFile, "Write the run's outcome as JSON to this file")
        ->check(WritableFile());
    std::string pilot = "auto";
    play->add_option("--pilot", pilot, "Who steers: the autopilot, or nobody (the monster walks straight)")
        ->check(CLI::IsMember({"auto", "none"}));
    std::filesystem::path inputFile;
    play->add_option("--input", inputFile, "Timed touches, buttons, axis and keys (JSON lines); no autopilot")
        ->check(CLI::ExistingFile);
    bool noPowers = false;
    play->add_flag("--no-powers", noPowers, "The bot never fires rage or fire breath");
    play->add_flag("--city-map", playOptions.cityMap,
                   "The summary lists the city's footprints and which of them still stand at the end");
    RecordRequest recordRequest;
    play->add_option("--record", recordRequest.file,
                     "Write the seed, content hash, options, input and state checkpoints for `vorgan replay`")
        ->check(WritableFile());
    double adsFill = -1;
    std::string adsViewer;
    CLI::App* campaign =
        app.add_subcommand("campaign", "Play the whole campaign with the bot, day after day");
    addSessionOptions(campaign, true);
    CampaignOptions campaignOptions;
    std::filesystem::path policyFile;
    std::string reportFile;
    campaign->add_option("--policy", policyFile, "The bot's policy (JSON): videos, powers, what it buys")
        ->check(CLI::ExistingFile);
    campaign->add_option("--days", campaignOptions.days, "Launches of the game at most, a day apart")
        ->check(CLI::Range(1, 100000));
    campaign->add_option("--report", reportFile, "Write the final report as JSON to this file")
        ->check(WritableFile());

    for (CLI::App* command : {start, play, campaign}) {
        command->add_option("--ads-fill", adsFill, "Fill rate of every ad kind (overrides ads.json)")
            ->check(CLI::Range(0.0, 1.0));
        command->add_option("--ads-viewer", adsViewer, "What the simulated viewer does with a full-screen ad")
            ->check(CLI::IsMember({"WatchToEnd", "CloseEarly", "Click"}));
    }

    CLI::App* bench =
        app.add_subcommand("bench", "Play whole levels with the bot and print where the time goes");
    addSessionOptions(bench, true);
    BenchOptions benchOptions;
    CLI::Option* benchLevel =
        bench->add_option("--level", benchOptions.levels.first, "Level index (default 1)");
    std::string benchLevels;
    bench->add_option("--levels", benchLevels, "Levels FIRST-LAST, each measured on its own")
        ->check(LevelRangeText())
        ->excludes(benchLevel);
    std::string benchMode = "normal";
    bench->add_option("--mode", benchMode, "Difficulty mode")
        ->check(CLI::IsMember({"normal", "hard1", "hard2"}));
    bench->add_option("--seeds", benchOptions.seeds, "Play each level with seeds 1 to this")
        ->check(CLI::Range(1, 1000));
    bench
        ->add_option("--city-scale", benchOptions.cityScale,
                     "Build each city with this many times its buildings")
        ->check(CLI::Range(0.001f, 1000.0f));
    bench->add_option("--csv", benchOptions.csvFile, "Write one line per frame in play to this file")
        ->check(WritableFile());

    CLI::App* save = app.add_subcommand("save", "The save record");
    save->require_subcommand(1);
    CLI::App* show = save->add_subcommand("show", "Print the save record");
    addSessionOptions(show, false);
    CLI::App* reset = save->add_subcommand("reset", "Delete the save file and return to the starting values");
    addSessionOptions(reset, true);
    CLI::App* restore =
        save->add_subcommand("restore", "Check a kept copy of the save record and put it back");
    std::filesystem::path restoreFile;
    restore->add_option("file", restoreFile, "The kept copy, such as state.damaged-1.json")->required();
    addSessionOptions(restore, false);

    CLI::App* replay =
        app.add_subcommand("replay", "Play a recorded run again and compare its state with the record");
    std::filesystem::path replayFile;
    replay->add_option("file", replayFile, "The record written by play --record")->required();
    std::filesystem::path replayContent;
    replay->add_option("--content", replayContent, "Content folder (default: the bundled game)");
    replay->add_flag("--quiet", quiet, "Log only warnings and errors");

    CLI::App* validate = app.add_subcommand("validate", "Check a content folder and print its errors");
    std::filesystem::path validateFolder;
    validate->add_option("content", validateFolder, "Content folder (default: the bundled game)");

    CLI::App* menu =
        app.add_subcommand("menu", "Press through the map's screens step by step, as a finger would");
    addSessionOptions(menu, true);
    std::string clockText;
    menu->add_option("--clock", clockText,
                     "The wall clock at the start, e.g. 2026-12-24T10:00:00.0000000+01:00")
        ->check(CLI::Validator(
            [](std::string& text) {
                return engine::ParseRoundTrip(text) ? std::string()
                                                    : "expected a round-trip time, not '" + text + "'";
            },
            "TIME"));
    // The steps follow the options; a step such as "clock -2h" is not an option.
    menu->prefix_command();
    menu->footer(
        "Steps: level N, mode normal|hard1|hard2|free, play, buy-level N, buy-freeplay N, upgrade NAME, "
        "rage 5|20|50, daily, monster N, sound, reset, back, clock +24h|-2h|+1h30m");

    CLI::App* window = app.add_subcommand("window", "Play in a desktop window (SDL2, OpenGL 3.3)");
    addSessionOptions(window, true);
    WindowOptions windowOptions;
    std::string windowMode = "normal";
    std::string windowSize = "1280x720";
    CLI::Option* windowLevel = window->add_option("--level", windowOptions.level,
                                                  "Start this level (default: as the start-up flow decides)");
    window->add_option("--mode", windowMode, "Difficulty mode of --level")
        ->check(CLI::IsMember({"free", "normal", "hard1", "hard2"}))
        ->needs(windowLevel);
    window->add_flag("--bot", windowOptions.bot,
                     "The bot plays while you watch: the level of --level, or else the whole campaign");
    window->add_option("--size", windowSize, "Window size WxH")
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
    CLI::Option* screenshotOption =
        window->add_option("--screenshot", windowOptions.screenshot, "Save the picture as PNG and quit")
            ->check(WritableFile());
    window->add_option("--after", windowOptions.after, "Seconds of play before the screenshot")
        ->check(CLI::Range(0.0, 3600.0))
        ->needs(screenshotOption);

    CLI::App* balance = app.add_subcommand(
        "balance", "Play many level runs in worker processes; tables and pictures of them");
    balance->require_subcommand(0, 1);
    BalanceBatch batch;
    std::string balanceLevels, balanceModes = "normal,hard1,hard2", balanceShard = "0/1";
    int balanceJobs = 1;
    std::filesystem::path balanceOut = "balance";
    balance->add_option("--levels", balanceLevels, "Levels FIRST-LAST of the catalogue")
        ->check(LevelRangeText());
    balance->add_option("--modes", balanceModes, "Timed modes, such as normal,hard1,hard2")
        ->check(CLI::Validator(
            [](std::string& text) {
                std::string error;
                return ParseModes(text, error) ? std::string() : error;
            },
            "MODES"));
    balance->add_option("--seeds", batch.seeds, "Seeds 1 to N of each level and mode")
        ->check(CLI::Range(1, 1000000));
    balance->add_option("--jobs", balanceJobs, "Worker processes at a time")->check(CLI::Range(1, 1024));
    balance
        ->add_option("--shard", balanceShard,
                     "Play only part I/N of the batch (I from 0), for a job scheduler")
        ->check(CLI::Validator(
            [](std::string& text) {
                return ParseShard(text) ? std::string() : "expected I/N with 0 <= I < N, not '" + text + "'";
            },
            "I/N"));
    balance->add_option("--out", balanceOut, "Folder of the results (a batch found there is resumed)");
    balance->add_option("--content", batch.contentFolder, "Content folder (default: the bundled game)")
        ->check(CLI::ExistingDirectory);
    balance->footer("Runs already in the folder are kept; the same command again plays only the rest.");
    CLI::App* merge = balance->add_subcommand("merge", "Join the folders of a batch's shards");
    std::vector<std::filesystem::path> mergeFolders;
    merge->add_option("folders", mergeFolders, "The shards' --out folders")
        ->required()
        ->check(CLI::ExistingDirectory);
    std::filesystem::path mergeOut = "balance";
    merge->add_option("--out", mergeOut, "Folder of the joined results");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? kExitOk : kExitUsage;  // --help is not a usage error
    }
    if (quiet) engine::Debug::SetStderrLevel(engine::LogLevel::Warning);

    // The simulated ad network: ads.json in the data folder, then the command line.
    std::vector<Marnivo::ContentError> adsErrors;
    options.ads = ReadAdSettings(DataFolderOf(options), adsErrors);
    for (const Marnivo::ContentError& error : adsErrors) std::cerr << Marnivo::ToString(error) << "\n";
    if (!adsErrors.empty()) {
        std::cerr << "ads.json in " << DataFolderOf(options).string()
                  << " ignored: the ad network keeps its defaults\n";
    }
    for (engine::SimulatedAdKindSettings* kind :
         {&options.ads.interstitial, &options.ads.banner, &options.ads.rewardedVideo}) {
        if (adsFill >= 0) kind->fillRate = adsFill;
        if (!adsViewer.empty()) ParseViewer(adsViewer, kind->viewer);
    }
    playOptions.mode = *Marnivo::LevelModeFromString(modeName);
    playOptions.powers = !noPowers;
    if (maxMinutesOption->count() > 0) playOptions.maxMinutes = maxMinutes;
    options.scenes.autopilot = pilot == "auto" && inputFile.empty();

    if (play->parsed()) {
        const std::optional<LevelRange> levels =
            levelsText.empty() ? std::nullopt : ParseLevelRange(levelsText);
        if (levelOption->count() == 0 && !levels) {
            std::cerr << "play needs --level N or --levels FIRST-LAST\n";
            return kExitUsage;
        }
        if (levels && playOptions.mode == Marnivo::LevelModeEnum::free) {
            std::cerr << "--levels plays timed levels; free play has no end to go on from\n";
            return kExitUsage;
        }
        playOptions.levelEnd.after = *WayOutFromString(afterName);
        if (!inputFile.empty()) {
            playOptions.input = ReadInputScript(inputFile);
            if (!playOptions.input) return kExitUsage;
            if (!recordRequest.file.empty())
                recordRequest.inputScript = engine::Files::ReadAllText(inputFile).value_or("");
        }
        return Play(options, playOptions, levels, summaryFile, recordRequest);
    }

    if (bench->parsed()) {
        benchOptions.mode = *Marnivo::LevelModeFromString(benchMode);
        if (benchLevel->count() > 0) benchOptions.levels.last = benchOptions.levels.first;
        if (!benchLevels.empty()) benchOptions.levels = *ParseLevelRange(benchLevels);
        return RunBench(options, benchOptions, std::cout, std::cerr) ? kExitOk : kExitFailed;
    }
    if (start->parsed()) return Start(options);
    if (campaign->parsed()) {
        campaignOptions.session = options;
        return Campaign(campaignOptions, policyFile, reportFile);
    }
    if (show->parsed()) return ShowSave(options);
    if (reset->parsed()) return ResetSave(options);
    if (restore->parsed()) return RestoreSave(options, restoreFile);
    if (validate->parsed()) return Validate(validateFolder);
    if (merge->parsed()) return MergeBalance(mergeFolders, mergeOut, std::cout, std::cerr);
    if (balance->parsed()) {
        if (balanceLevels.empty()) {
            std::cerr << "balance needs --levels FIRST-LAST\n";
            return kExitUsage;
        }
        std::string error;
        batch.levels = *ParseLevelRange(balanceLevels);
        batch.modes = *ParseModes(balanceModes, error);
        batch.shard = *ParseShard(balanceShard);
        if (!batch.contentFolder.empty())
            batch.contentFolder = std::filesystem::absolute(batch.contentFolder);
        return RunBalance(batch, balanceJobs, balanceOut, std::cout, std::cerr);
    }
    if (replay->parsed()) {
        switch (Replay(replayFile, replayContent, std::cout, std::cerr)) {
            case ReplayResult::same:
                return kExitOk;
            case ReplayResult::refused:
                return kExitUsage;
            case ReplayResult::different:
            case ReplayResult::failed:
                return kExitFailed;
        }
    }
    if (window->parsed()) {
        windowOptions.mode = *Marnivo::LevelModeFromString(windowMode);
        const WindowSize size = *ParseWindowSize(windowSize);
        windowOptions.width = size.width;
        windowOptions.height = size.height;
        return frontEnd ? frontEnd(options, windowOptions) : HandOverToWindowProgram(argc, argv);
    }
    if (menu->parsed()) {
        if (!clockText.empty()) options.wallClock = engine::ParseRoundTrip(clockText);
        return Menu(options, menu->remaining());
    }
    return 0;
}

}  // namespace vorgan
