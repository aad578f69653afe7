/*
 * Plays one randomly drawn level in a data folder of its own and gathers what went wrong as lines
 * of text. A single generator feeds the ads, the pilot, the saved record and the level in turn, so
 * the order of the draws is part of what a seed means. The session has to be open before a record
 * can be drawn to fit its content; the record is then written, the watch hooked to scene loading
 * and the level played. The search for the key comes last, once the session is closed.
 */
#include "proof/SoakRun.h"

#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <random>
#include <sstream>

#include "app/GameSession.h"
#include "app/LevelRun.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Files.h"
#include "game/core/SaveRecordFormat.h"
#include "proof/InvariantWatch.h"

namespace proof {

namespace {

namespace fs = std::filesystem;

// One generator stands behind every choice: a draw added, dropped or moved shifts the later ones,
// so an old seed then plays another run. The standard leaves the arithmetic of its real
// distribution to each library, so a seed may also play differently on another platform.
class Draw {
public:
    explicit Draw(uint32_t seed) : random_(seed) {}
    // Gives 0 to n - 1, so Below(4) is 0, 1, 2 or 3. With n of 0 or less it gives 0 and takes no
    // number from the generator.
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(random_() % static_cast<unsigned>(n)); }
    double Between(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }
    bool Chance(double p) { return Between(0, 1) < p; }

private:
    std::mt19937 random_;
};

// The + 1 lets the highest level come up too: a table of 5 prices gives 0 to 5, an empty one 0.
int UpgradeLevel(Draw& draw, const Marnivo::HelperUpgradeStruct& table) {
    return draw.Below(static_cast<int>(table.priceArray.size()) + 1);
}

Marnivo::SaveRecord RandomRecord(Draw& draw, const Marnivo::GameContent& content) {
    Marnivo::SaveRecord record;
    record.coinCount = draw.Below(100000);
    record.rageCount = draw.Below(6);
    record.firebreathCount = draw.Below(6);
    record.reviveCount = draw.Below(3);
    record.version_2_0_0 = true;
    record.selectedMonster = 0;
    // Draws the values 0 to 2; one added to the enum above 2 does not come up until this bound
    // grows.
    record.controls = static_cast<Marnivo::Controls>(draw.Below(3));
    Marnivo::PersistentVorganStats& stats = record.vorganStats;
    stats.magnetLevel = UpgradeLevel(draw, content.magnetUpgrade);
    stats.speedLevel = UpgradeLevel(draw, content.speedUpgrade);
    stats.firebreathLevel = UpgradeLevel(draw, content.firebreathUpgrade);
    stats.rageLevel = UpgradeLevel(draw, content.rageUpgrade);
    stats.hpLevel = UpgradeLevel(draw, content.hpUpgrade);
    stats.timerLevel = UpgradeLevel(draw, content.timerUpgrade);
    stats.hpRefillLevel = UpgradeLevel(draw, content.hpRefillUpgrade);
    record.levelData.resize(content.levels.size());
    for (Marnivo::PersistentLevelData& level : record.levelData) {
        level.unlocked = draw.Chance(0.7);
        level.freeplay = draw.Chance(0.3);
        // The lists keep the length that a new entry comes with; just their values are drawn. They
        // are set by index because the elements of a vector<bool> are proxies, not real bools.
        for (std::vector<bool>* stars : {&level.starsEarned, &level.starsEarnedHM1, &level.starsEarnedHM2})
            for (size_t j = 0; j < stars->size(); ++j) (*stars)[j] = draw.Chance(0.3);
        level.enemyStarEarned = draw.Chance(0.3);
    }
    record.persistentMonsterData.resize(content.monsters.size());
    // Monster 0 is the one selected above, so it has to be unlocked. The content must hold at
    // least one monster for this index.
    record.persistentMonsterData[0].unlocked = true;
    return record;
}

// Touches, swipes, the steering axis and the power buttons, at random times over the level.
// The player leaves through the pause menu at a random moment up to `leaveAfter` seconds.
std::shared_ptr<engine::ScriptedInput> RandomInput(Draw& draw, double leaveAfter) {
    auto script = std::make_shared<engine::ScriptedInput>();
    // Drawn first because it bounds the loop below. With 120, the pause is clicked at 120 s and
    // the way to the map at 120.5 s.
    const double leave = draw.Between(0, leaveAfter);
    script->AddButton(leave, "PauseButton", engine::ScriptedInput::ButtonAction::Click);
    script->AddButton(leave + 0.5, "ButtonMap", engine::ScriptedInput::ButtonAction::Click);
    using Touch = engine::ScriptedInput::TouchAction;
    // The HUD's buttons and those of the windows they open (shop, video offers, pause), whose ways back
    // come up often enough that no window stays open for long; now and then a way out of the level.
    const char* const buttons[] = {"RageButton",     "FireBreathButton", "LeftButton",     "RightButton",
                                   "LootboxButton",  "PauseButton",      "VideoButton",    "WatchButton",
                                   "ReviveButton",   "CollectButton",    "ButtonRate",     "ButtonNext",
                                   "ButtonRestart",  "ButtonMap",        "CloseButton",    "CloseButton",
                                   "ButtonResume",   "ButtonResume",     "ContinueButton", "ContinueButton",
                                   "ButtonNoThanks", "ButtonNoThanks"};
    // Taken from the array, so names can be added freely. A name listed twice comes up 2 times in
    // 22, the others once.
    const int buttonCount = static_cast<int>(std::size(buttons));
    for (double t = 0; t < leave; t += draw.Between(0.05, 3)) {  // real time: it runs on behind windows
        // 2 and 3 both fall to the default, so about half of the inputs are buttons, a quarter
        // touches and a quarter steering.
        switch (draw.Below(4)) {
            case 0:
                script->AddTouch(
                    t, Touch::Begin,
                    {static_cast<float>(draw.Between(0, 1080)), static_cast<float>(draw.Between(0, 1920))});
                script->AddTouch(t + 0.1, Touch::Move,
                                 {static_cast<float>(draw.Between(-300, 300)),
                                  static_cast<float>(draw.Between(-300, 300))});
                // The end comes no earlier than the move at t + 0.1. The next step of the loop can
                // be as short as 0.05 s, so another touch may begin before this one ends.
                script->AddTouch(t + draw.Between(0.1, 1), Touch::End);
                break;
            case 1:
                script->AddAxis(t, static_cast<float>(draw.Between(-1, 1)));
                break;
            default:
                script->AddButton(t, buttons[draw.Below(buttonCount)],
                                  static_cast<engine::ScriptedInput::ButtonAction>(draw.Below(3)));
        }
    }
    return script;
}

engine::SimulatedAdKindSettings RandomAds(Draw& draw) {
    engine::SimulatedAdKindSettings kind;
    // About one kind in five gets exactly 0, which a plain draw between 0 and 1 would hardly ever
    // give.
    kind.fillRate = draw.Chance(0.2) ? 0 : draw.Between(0, 1);
    kind.loadDelay = draw.Between(0, 4);
    kind.videoLength = draw.Between(0, 12);
    kind.viewer = static_cast<engine::AdViewerBehaviour>(draw.Below(3));
    return kind;
}

// Every byte the run left: printed lines, log lines and every file of its data folder.
std::string EverythingWritten(const std::string& printed, const engine::LogCapture& log,
                              const fs::path& folder) {
    std::string all = printed;
    for (const engine::LogLine& line : log.Lines()) all += line.text + "\n";
    // The iterator throws when the folder does not exist, so this has to run before the folder is
    // removed.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) all += engine::Files::ReadAllText(entry.path()).value_or("");
    return all;
}

}  // namespace

SoakResult RunSoak(uint32_t seed, const std::string& adKey, double leaveAfter) {
    Draw draw(seed);
    SoakResult result;
    // The process id and the seed keep runs that play at the same time out of each other's
    // folders.
    const fs::path folder = fs::temp_directory_path() /
                            ("vorgan-soak-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
    fs::remove_all(folder);
    // The log and the printed text are declared outside the block below, so they outlive the
    // session and can still be searched after it has closed.
    engine::LogCapture log;
    std::ostringstream printed;
    {
        vorgan::SessionOptions options;
        options.dataFolder = folder;
        options.seed = seed;
        options.ads.interstitial = RandomAds(draw);
        options.ads.banner = RandomAds(draw);
        options.ads.rewardedVideo = RandomAds(draw);
        vorgan::PlayOptions play;
        const bool scripted = draw.Chance(0.6);
        options.scenes.autopilot = !scripted;
        if (scripted) play.input = RandomInput(draw, leaveAfter);
        // The autopilot plays 4 runs in 10 and uses powers in 8 of 10 of those, about 32 runs in
        // 100. A scripted run stops at the first operand and takes no draw here.
        play.powers = !scripted && draw.Chance(0.8);
        std::ostringstream errors;
        auto session = vorgan::GameSession::Open(options, errors);
        if (!session) {
            result.violations.push_back("the content did not load: " + errors.str());
            return result;
        }
        const Marnivo::GameContent& content = session->content();
        const Marnivo::SaveRecord record = RandomRecord(draw, content);
        if (!engine::Files::WriteAllTextAtomic(folder / "state.json", Marnivo::WriteSaveRecord(record))) {
            result.violations.push_back(
                "the run's record could not be written beforehand (is the disk full?)");
            fs::remove_all(folder);
            return result;
        }
        play.level = draw.Below(static_cast<int>(content.levels.size()));
        play.mode = static_cast<Marnivo::LevelModeEnum>(draw.Below(4));
        play.levelEnd.watchX3 = draw.Chance(0.5);
        play.levelEnd.after = static_cast<vorgan::WayOut>(draw.Below(3));

        engine::Ref<InvariantWatch> watch;
        // Declared after the watch and the record, which its callback uses by reference, and so
        // destroyed before them.
        const engine::Subscription attach =
            session->runtime().scenes().sceneLoaded.Add([&](const std::string&) {
                // Later scenes find the watch in place and add no second one, which would start
                // its frame count anew.
                if (watch) return;
                engine::GameObject* object = engine::GameObject::Create("InvariantWatch");
                engine::DontDestroyOnLoad(object);
                watch = object->AddComponent<InvariantWatch>();
                watch->Begin(record);
            });
        const vorgan::PlayOutcome outcome = vorgan::PlayLevel(*session, play, printed);
        // The outcome joins the printed text so that it is searched for the key as well.
        printed << outcome.ToJson() << "\n";
        result.description = "seed " + std::to_string(seed) + ": level " + std::to_string(play.level) + " " +
                             outcome.mode + (scripted ? ", scripted input" : ", autopilot") + ": " +
                             outcome.end() + " after " + std::to_string(static_cast<int>(outcome.gameTime)) +
                             " s of game time";
        // This assignment replaces the whole list, so the checks that add to it must come after.
        // Without a watch the frame count stays 0.
        if (watch) {
            result.violations = watch->violations();
            result.frames = watch->frames();
        }
        const bool freePlay = play.mode == Marnivo::LevelModeEnum::free;
        if (!outcome.started) result.violations.push_back("the level never started");
        // Free play may run into its time limit without that counting as a violation.
        if (outcome.timedOut && !freePlay)  // won, lost or left are all ends
            result.violations.push_back("the level did not end before its limit");
    }
    if (EverythingWritten(printed.str(), log, folder).find(adKey) != std::string::npos)
        result.violations.push_back("the ad key appears in what the run wrote");
    fs::remove_all(folder);
    return result;
}

}  // namespace proof
