#include "app/Program.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/AdSettingsFile.h"
#include "app/GameSession.h"
#include "app/LevelRun.h"
#include "app/RecordSummary.h"
#include "content/ContentLoader.h"
#include "engine/core/Debug.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "game/core/PersistentDataManager.h"
#include "game/core/SaveRecordFormat.h"

namespace vorgan {

namespace {

int Start(const SessionOptions& options) {
    auto session = GameSession::Open(options, std::cerr);
    if (!session)
        return 1;
    session->runtime().scenes().sceneLoaded.Add(
        [](const std::string& name) { std::cout << "scene: " << name << "\n"; });
    session->Launch();
    Marnivo::PersistentDataManager* record = Marnivo::PersistentDataManager::Instance();
    if (!record)
        return 1;
    std::cout << "vorgan started (data folder " << session->runtime().dataFolder().string() << ")\n"
              << DescribeRecord(*record, session->content());
    return 0;
}

std::filesystem::path DataFolderOf(const SessionOptions& options) {
    return options.dataFolder.empty() ? engine::DefaultDataFolder() : options.dataFolder;
}

int Play(const SessionOptions& options, const PlayOptions& play, const std::string& summaryFile) {
    auto session = GameSession::Open(options, std::cerr);
    if (!session)
        return 1;
    const PlayOutcome outcome = PlayLevel(*session, play, std::cout);
    if (!summaryFile.empty() && !engine::Files::WriteAllTextAtomic(summaryFile, outcome.ToJson() + "\n"))
        return 1;
    if (!outcome.started) {
        std::cerr << "level " << play.level << " could not be started\n";
        return 1;
    }
    return outcome.ended ? 0 : 1;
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

// The map screen's reset: the file goes, the record takes its starting values (saved at the next save).
int ResetSave(const SessionOptions& options) {
    auto session = GameSession::Open(options, std::cerr);
    if (!session)
        return 1;
    session->Launch();
    Marnivo::PersistentDataManager* record = Marnivo::PersistentDataManager::Instance();
    if (!record)
        return 1;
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

}  // namespace

int RunProgram(int argc, char** argv) {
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
    play->add_option("--level", playOptions.level, "Level index in the catalogue")->required();
    play->add_option("--mode", modeName, "Difficulty mode")
        ->check(CLI::IsMember({"free", "normal", "hard1", "hard2"}));
    play->add_option("--max-minutes", playOptions.maxMinutes,
                     "Stop a level that has not ended after this much game time")
        ->check(CLI::PositiveNumber);
    play->add_option("--summary", summaryFile, "Write the run's outcome as JSON to this file");
    std::string pilot = "auto";
    play->add_option("--pilot", pilot, "Who steers: the autopilot, or nobody (the monster walks straight)")
        ->check(CLI::IsMember({"auto", "none"}));
    play->add_option("--input", playOptions.inputFile, "Timed touches, buttons, axis and keys (JSON lines); no autopilot")
        ->check(CLI::ExistingFile);
    bool noPowers = false;
    play->add_flag("--no-powers", noPowers, "The bot never fires rage or fire breath");
    double adsFill = -1;
    std::string adsViewer;
    for (CLI::App* command : {start, play}) {
        command->add_option("--ads-fill", adsFill, "Fill rate of every ad kind (overrides ads.json)")
            ->check(CLI::Range(0.0, 1.0));
        command->add_option("--ads-viewer", adsViewer, "What the simulated viewer does with a full-screen ad")
            ->check(CLI::IsMember({"WatchToEnd", "CloseEarly", "Click"}));
    }

    CLI::App* save = app.add_subcommand("save", "The save record");
    save->require_subcommand(1);
    CLI::App* show = save->add_subcommand("show", "Print the save record");
    addSessionOptions(show, false);
    CLI::App* reset = save->add_subcommand("reset", "Delete the save file and return to the starting values");
    addSessionOptions(reset, true);

    CLI::App* validate = app.add_subcommand("validate", "Check a content folder and print its errors");
    std::filesystem::path validateFolder;
    validate->add_option("content", validateFolder, "Content folder (default: the bundled game)");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (quiet)
        engine::Debug::SetStderrLevel(engine::LogLevel::Warning);

    // The simulated ad network: ads.json in the data folder, then the command line.
    std::string adsError;
    options.ads = ReadAdSettings(DataFolderOf(options), adsError);
    if (!adsError.empty())
        std::cerr << adsError << "\n";
    for (engine::SimulatedAdKindSettings* kind :
         {&options.ads.interstitial, &options.ads.banner, &options.ads.rewardedVideo}) {
        if (adsFill >= 0)
            kind->fillRate = adsFill;
        if (!adsViewer.empty())
            ParseViewer(adsViewer, kind->viewer);
    }
    playOptions.mode = *Marnivo::LevelModeFromString(modeName);
    playOptions.powers = !noPowers;
    options.scenes.autopilot = pilot == "auto" && playOptions.inputFile.empty();

    if (play->parsed())
        return Play(options, playOptions, summaryFile);

    if (start->parsed())
        return Start(options);
    if (show->parsed())
        return ShowSave(options);
    if (reset->parsed())
        return ResetSave(options);
    if (validate->parsed())
        return Validate(validateFolder);
    return 0;
}

}  // namespace vorgan
