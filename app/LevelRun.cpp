/*
 * Plays one level to its end and gathers what happened into a PlayOutcome, which can be written as
 * JSON or as readable text. PlayLevel launches and loads the level or joins one under way, seats
 * the bots or a scripted input, then ticks the runtime frame by frame, adding up losses and
 * sampling about once a second. The loop ends on an end window, on the monster's disappearance or
 * on the time limit. The level's figures are read before LeaveLevel presses a way out, because
 * that brings in another scene.
 */
#include "app/LevelRun.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/FrameEndHook.h"
#include "app/GameSession.h"
#include "app/SeatBots.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/city/BonusSpawner.h"
#include "game/city/BuildingController.h"
#include "game/city/UtilityController.h"
#include "game/core/LevelDataClass.h"
#include "game/core/LevelManager.h"
#include "game/core/MonsterSelector.h"
#include "game/core/PersistentDataManager.h"
#include "game/core/UITimerController.h"
#include "game/monster/PlayerColliderScript.h"
#include "game/ui/windows/UIIngameEnd.h"

namespace vorgan {

namespace {

constexpr double kMaxLoadSeconds = 60;  // real time a level's loading screen may take
// The bonus kinds that get an entry in the outcome, including those with nothing dropped.
constexpr Marnivo::BonusType kDroppedKinds[] = {Marnivo::BonusType::Radiation, Marnivo::BonusType::Rage,
                                                Marnivo::BonusType::Firebreath, Marnivo::BonusType::Heart};

// Scripted inputs timed from the level's start rather than the run's.
class FromLevelStart final : public engine::InputSource {
public:
    // The inner source is shared because the play options keep their own pointer to it while the
    // runtime owns this wrapper.
    FromLevelStart(std::shared_ptr<engine::InputSource> inner, double start)
        : inner_(std::move(inner)), start_(start) {}
    void Sample(double realTime, engine::InputState& state) override {
        // With a start of 12.5, a sample at 14.0 asks the script for its state at 1.5 seconds.
        inner_->Sample(realTime - start_, state);
    }

private:
    std::shared_ptr<engine::InputSource> inner_;
    double start_;
};

std::string TimerLabel() {
    Marnivo::UITimerController* timer = Marnivo::UITimerController::instance.get();
    // A missing timer and a timer without a text component both end in an empty label.
    engine::Text* label = timer ? timer->GetComponent<engine::Text>() : nullptr;
    return label ? label->text : "";
}

// The city at the end: what stands (buildings alive; utilities whose volume is still on).
void CountCity(PlayOutcome& outcome, int utilitiesAtStart) {
    for (auto* building : engine::FindObjectsOfType<Marnivo::BuildingController>(true)) {
        if (building->objectType == Marnivo::LevelTaskType::Enemies) continue;  // counted as enemies
        (building->IsAlive() ? outcome.buildingsStanding : outcome.buildingsFallen) += 1;
    }
    for (auto* utility : engine::FindObjectsOfType<Marnivo::UtilityController>(true)) {
        auto* volume = utility->GetComponent<engine::Collider>();
        // The condition adds as 0 or 1: a utility with no collider, or with its collider off, adds
        // nothing.
        outcome.utilitiesStanding += volume && volume->enabled();
    }
    outcome.utilitiesFallen = utilitiesAtStart - outcome.utilitiesStanding;
}

}  // namespace

// The first match decides, so "time limit" is given only to a run neither won nor lost. Free play
// that used up its minutes ends this way too. A run that stops for none of these reasons is "level
// left".
std::string PlayOutcome::end() const {
    if (!started) return "not started";
    if (won) return "won";
    if (lost) return "monster down";
    return timedOut ? "time limit" : "level left";
}

std::string PlayOutcome::ToJson() const {
    // The ordered variant keeps the keys in the order they are added here; the plain json type
    // would sort them.
    nlohmann::ordered_json json;
    json["scenes"] = scenes;
    json["level"] = level;
    json["mode"] = mode;
    json["won"] = won;
    json["end"] = end();
    json["gameTime"] = gameTime;
    json["timerLabel"] = timerLabel;
    json["stats"] = stats;
    json["score"] = score;
    json["health"] = health;
    json["buildingsStanding"] = buildingsStanding;
    json["buildingsFallen"] = buildingsFallen;
    json["utilitiesStanding"] = utilitiesStanding;
    json["utilitiesFallen"] = utilitiesFallen;
    // Made an object explicitly, since a default value would be written as null when there are no
    // bonuses.
    nlohmann::ordered_json bonusJson = nlohmann::ordered_json::object();
    for (const auto& [name, figures] : bonuses)
        bonusJson[name] = {{"dropped", figures.dropped}, {"collected", figures.collected}};
    json["bonuses"] = bonusJson;
    json["radCollected"] = radCollected;
    json["rageUsed"] = rageUsed;
    json["firebreathUsed"] = firebreathUsed;
    json["healthTimeline"] = healthTimeline;
    json["scoreTimeline"] = scoreTimeline;
    json["crashTimeline"] = crashTimeline;
    // The key is present either way: null says the tasks were not seen to be all met.
    json["allTasksTime"] = allTasksTime ? nlohmann::ordered_json(*allTasksTime) : nullptr;
    // With no footprints the key is left out altogether instead of being written as an empty
    // array.
    if (!city.empty()) {
        nlohmann::ordered_json cityJson = nlohmann::ordered_json::array();
        for (const CityFootprint& object : city)
            cityJson.push_back(
                {{"type", object.type}, {"corners", object.corners}, {"standing", object.standingAfter}});
        json["city"] = cityJson;
    }
    json["revived"] = revived;
    json["lootboxes"] = {{"dropped", lootboxes.dropped},
                         {"picked", lootboxes.picked},
                         {"opened", lootboxes.opened},
                         {"granted", lootboxes.granted}};
    json["enemiesCount"] = enemiesCount;
    json["enemiesDestroyed"] = enemiesDestroyed;
    json["damageTaken"] = damageTaken;
    json["tasksDone"] = tasksDone;
    json["lost"] = lost;
    // From here on this name hides the end() method, which was already called for the "end" key
    // above.
    const LevelEndFigures& end = levelEnd;
    json["stars"] = {{"tasks", end.taskStars}, {"enemies", end.enemyStar}};
    json["reward"] = {{"tasks", end.taskRewards},
                      {"enemies", end.enemiesReward},
                      {"bonus", end.bonus},
                      {"radiation", end.radiation}};
    json["rewardTotal"] = end.rewardTotal;
    json["x3"] = end.x3;
    json["after"] = end.wayOut;
    json["coinCount"] = coinCount;
    json["rageCount"] = rageCount;
    json["firebreathCount"] = firebreathCount;
    return json.dump(2);
}

std::string PlayOutcome::Describe() const {
    // The "level over" wording is reached by a run that ended without being won or lost, which
    // PlayLevel sets for free play at its time limit.
    std::string text = fmt::format("{} after {:.1f} s of game time\n",
                                   won     ? "level won"
                                   : lost  ? "level lost"
                                   : ended ? "level over"
                                           : "level not finished",
                                   gameTime);
    for (const auto& [type, count] : stats) {
        // Zero counts are dropped from the text, while ToJson writes the whole map.
        if (count > 0) text += fmt::format("  {}: {}\n", type, count);
    }
    text += fmt::format("  score: {}, health: {}\n", score, health);
    text += fmt::format("  buildings: {} standing, {} fallen; utilities: {} standing, {} fallen\n",
                        buildingsStanding, buildingsFallen, utilitiesStanding, utilitiesFallen);
    for (const auto& [type, figures] : bonuses) {
        text +=
            fmt::format("  {} bonuses: {} dropped, {} collected\n", type, figures.dropped, figures.collected);
    }
    text += fmt::format("  rads collected: {}; rage used: {}, fire breath used: {}\n", radCollected, rageUsed,
                        firebreathUsed);
    text += fmt::format("  revived: {}; lootboxes: {} dropped, {} picked, {} opened\n", revived,
                        lootboxes.dropped, lootboxes.picked, lootboxes.opened);
    text += fmt::format("  enemies: {} of {} destroyed; damage taken: {}\n", enemiesDestroyed, enemiesCount,
                        damageTaken);
    std::string done;
    // Keeps the level's task order: one task met and one not gives " done open". An empty result
    // is printed as " none".
    for (const bool task : tasksDone) done += task ? " done" : " open";
    text += fmt::format("  tasks:{}\n", done.empty() ? " none" : done);
    // Depends on the summary having been read, so a lost level or one stopped by time has no
    // reward line.
    if (levelEnd.summary) {
        text += fmt::format("  reward: {}{}; left by {}\n", levelEnd.rewardTotal,
                            levelEnd.x3 ? ", tripled by the video" : "",
                            levelEnd.wayOut.empty() ? "nothing" : levelEnd.wayOut);
    }
    text +=
        fmt::format("  record: {} rads, {} rage, {} fire breath\n", coinCount, rageCount, firebreathCount);
    return text;
}

// On a failed launch, a missing level manager, a refused load or a level that does not arrive in
// time, the outcome is returned early without started being set; the scenes seen so far are still
// in it.
PlayOutcome PlayLevel(GameSession& session, const PlayOptions& options, std::ostream& out) {
    engine::Runtime& runtime = session.runtime();
    PlayOutcome outcome;
    outcome.level = options.level;
    outcome.mode = Marnivo::ToString(options.mode);
    // Subscribed before the launch so that the start-up scenes are listed, and because the wait
    // for the level reads this same list. The callback holds a reference to outcome, so the
    // subscription must not outlive this function.
    const engine::Subscription sceneNames = runtime.scenes().sceneLoaded.Add([&](const std::string& name) {
        outcome.scenes.push_back(name);
        out << "scene: " << name << "\n";
    });

    // A continuing run skips both the launch and the load further down, and relies on the caller
    // having set a level in motion.
    if (!options.continuing && !session.Launch()) return outcome;
    Marnivo::LevelManager* levels = Marnivo::LevelManager::Instance();
    if (!levels) return outcome;
    // Marks where the new scenes begin: if the launch left three names, only a fourth or later one
    // can count as the level's arrival.
    const size_t scenesBefore = outcome.scenes.size();
    if (!options.continuing) {
        // The mode is a static, set ahead of LoadLevel so that it is in place while the level
        // comes in.
        Marnivo::LevelDataClass::levelMode = options.mode;
        if (!levels->LoadLevel(options.level)) return outcome;
    }
    const std::string levelScene = levels->GetCurrentLevel().name;
    // The start-up flow may have arrived in this very level: wait for it to come in again.
    auto arrived = [&] {
        // With levelOnScreen set the condition holds from the start, as no further scene event is
        // due.
        return options.levelOnScreen ||
               (outcome.scenes.size() > scenesBefore && outcome.scenes.back() == levelScene);
    };
    if (!runtime.RunUntil(arrived, kMaxLoadSeconds)) return outcome;
    outcome.started = true;

    // Installed only after the arrival, so time spent on launch and loading does not use up the
    // script.
    if (options.input)
        runtime.SetInputSource(std::make_unique<FromLevelStart>(options.input, runtime.clock().unscaledTime));
    engine::GameObject* player = Marnivo::MonsterSelector::Player();
    // A Ref and not a plain pointer, because the loop notices that the level was left by this
    // reference turning null.
    const engine::Ref<Marnivo::PlayerColliderScript> monster =
        player ? player->GetComponent<Marnivo::PlayerColliderScript>() : nullptr;
    // A scripted run presses only what its script says.
    const engine::Ref<RewardBot> rewardBot =
        player ? &SeatBots(*player, options.powers && !options.input, options.rewards) : nullptr;
    Marnivo::PersistentDataManager* record = Marnivo::PersistentDataManager::Instance();
    // Charges used, counted as they go: bonuses, boxes, videos and the shop add to the same counts.
    int rageBefore = record ? record->rageCount : 0;
    int firebreathBefore = record ? record->firebreathCount : 0;
    auto countChargesUsed = [&] {
        if (!record) return;
        // Only a drop counts as use: going from 3 to 2 adds 1, going from 2 to 5 adds 0. The
        // remembered count then moves to 5, so a gain does not hide the next use in a later frame.
        outcome.rageUsed += std::max(0, rageBefore - record->rageCount);
        outcome.firebreathUsed += std::max(0, firebreathBefore - record->firebreathCount);
        rageBefore = record->rageCount;
        firebreathBefore = record->firebreathCount;
    };
    // Counted before play begins, since a utility destroyed later could no longer be found.
    const int utilitiesAtStart =
        static_cast<int>(engine::FindObjectsOfType<Marnivo::UtilityController>(true).size());
    // Searched for once, so that each frame checks a short list instead of the whole world.
    const auto endWindows = EndWindows();
    CitySurvey survey;
    // Must come before the loop's first frame; readLevel later calls After on this same survey.
    if (options.cityMap) survey.Before();

    const double start = runtime.clock().time;
    const double startUnscaled = runtime.clock().unscaledTime;
    const bool freePlay = options.mode == Marnivo::LevelModeEnum::free;
    // Without a limit from the options, free play gets 3 minutes and the other modes 30, which
    // makes limit 180 or 1800 seconds.
    const double maxMinutes = options.maxMinutes.value_or(freePlay ? 3 : 30);
    const double limit = maxMinutes * 60;
    double nextPrint = 1;
    // The starting point for damageTaken; each frame's loss is measured from the health seen one
    // frame earlier.
    float lastHealth = monster ? monster->hp() : 0;
    // What the level shows: read at its end, or at the end of each frame the monster is down, since
    // free play's fall leaves for the map within that frame.
    auto readLevel = [&] {
        for (int type = 0; type < Marnivo::kLevelTaskTypeCount; ++type) {
            outcome.stats[Marnivo::ToString(static_cast<Marnivo::LevelTaskType>(type))] = levels->stats[type];
        }
        if (monster) {
            outcome.score = monster->score();
            outcome.health = monster->hp();
        }
        CountCity(outcome, utilitiesAtStart);
        for (Marnivo::BonusType type : kDroppedKinds) {
            outcome.bonuses[Marnivo::ToString(type)] = {Marnivo::BonusSpawner::DroppedCount(type),
                                                        Marnivo::BonusSpawner::CollectedCount(type)};
        }
        outcome.radCollected = Marnivo::LevelDataClass::radCollected;
        // The bot's figures are taken only while it exists, so a run without a player leaves them
        // untouched.
        if (rewardBot) {
            outcome.revived = rewardBot->revived();
            outcome.lootboxes = rewardBot->lootboxes();
        }
        outcome.enemiesCount = Marnivo::LevelDataClass::enemiesCount;
        outcome.enemiesDestroyed = Marnivo::LevelDataClass::enemiesDestroyed;
        // Emptied first because this can run in several frames, and the list would otherwise grow
        // by a full set of tasks each time.
        outcome.tasksDone.clear();
        for (const Marnivo::LevelTask& task : levels->GetCurrentLevel().tasks) {
            // The count depends on the mode: with 10 asked for, a statistic of 10 or 12 is done
            // and 9 is open.
            outcome.tasksDone.push_back(levels->stats[static_cast<size_t>(task.type)] >=
                                        task.CountFor(options.mode));
        }
        if (options.cityMap) outcome.city = survey.After();
    };
    const std::vector<Marnivo::LevelTask>& tasks = levels->GetCurrentLevel().tasks;
    auto allTasksMet = [&] {
        return std::all_of(tasks.begin(), tasks.end(), [&](const Marnivo::LevelTask& task) {
            return levels->stats[static_cast<size_t>(task.type)] >= task.CountFor(options.mode);
        });
    };
    // Remembered so that a level which had no monster to begin with is not taken for one that was
    // left.
    const bool hadMonster = static_cast<bool>(monster);
    bool fell = false;  // the monster was down when last seen
    const engine::Ref<FrameEndHook> frameEnd = player ? player->AddComponent<FrameEndHook>() : nullptr;
    if (frameEnd) {
        frameEnd->atFrameEnd = [&] {
            if (monster && monster->hp() <= 0) {
                // Recorded inside the tick, because the loop can look at the health only if the
                // monster is still there when Tick returns.
                fell = true;
                readLevel();
            }
        };
    }
    while (true) {
        // The two watch calls enclose the tick alone, which keeps the bookkeeping below out of the
        // watched frame.
        if (options.watch) options.watch->FrameBegins();
        runtime.Tick();
        if (options.watch) options.watch->FrameEnded();
        // Done before the exits below, so charges spent in the final frame are counted as well.
        countChargesUsed();
        outcome.gameTime = runtime.clock().time - start;
        if (monster) {
            // Losses add up and healing does not cancel them: health going 100, 80, 90, 70 gives
            // 40.
            outcome.damageTaken += std::max(0.0f, lastHealth - monster->hp());
            lastHealth = monster->hp();
        }
        const bool timerThere = static_cast<bool>(Marnivo::UITimerController::instance);
        // True on the first frame at or past the next whole second, so the samples are not exactly
        // one second apart.
        if (outcome.gameTime >= nextPrint) {
            if (timerThere)
                out << "  " << static_cast<int>(std::floor(outcome.gameTime)) << "s " << TimerLabel() << "\n";
            if (monster) {
                outcome.healthTimeline.push_back(monster->hp());
                outcome.scoreTimeline.push_back(monster->score());
                for (int type = 1; type < Marnivo::kLevelTaskTypeCount; ++type) {  // after None
                    outcome.crashTimeline[Marnivo::ToString(static_cast<Marnivo::LevelTaskType>(type))]
                        .push_back(levels->stats[type]);
                }
            }
            // A sample at 3.4 puts the next one at 4. After a long frame that jumps from 3.4 to
            // 6.2, one sample is taken and the next is due at 7; the skipped seconds are not
            // filled in.
            nextPrint = std::floor(outcome.gameTime) + 1;
        }
        // Refreshed in each frame that has a timer, so the last text remains in the outcome after
        // the timer goes with its scene.
        if (timerThere) outcome.timerLabel = TimerLabel();
        // Stored once, at the first frame that meets all tasks. The test for an empty list is
        // needed because std::all_of is true for one, which would give a level without tasks a
        // time in its first frame.
        if (!freePlay && !tasks.empty() && !outcome.allTasksTime && monster && allTasksMet())
            outcome.allTasksTime = outcome.gameTime;
        // The summary window closes a won level and, with no revive, a fallen monster's run.
        const bool endWindow = static_cast<bool>(OpenEndWindow(endWindows));
        // Left alone once the monster is gone, so it keeps the last answer from the hook or the
        // loop for the tests below.
        if (monster) fell = monster->hp() <= 0;
        const bool leftLevel = hadMonster && !monster;  // the monster goes with its scene
        // An open end window means a win unless the monster is down. Disappearing with its scene
        // counts as a loss only if it was down; a monster that left alive, with no window, is
        // neither won nor lost.
        outcome.won = endWindow && !fell;
        outcome.lost = (endWindow || leftLevel) && fell;
        if (outcome.won || outcome.lost || leftLevel) {
            outcome.ended = outcome.won || outcome.lost;
            break;
        }
        // Game time stands still behind an open window that nobody closes: the run's own clock ends it too.
        if (outcome.gameTime >= limit || runtime.clock().unscaledTime - startUnscaled >= limit) {
            outcome.timedOut = true;
            // Free play has no countdown and no enemies: only its time limit ends it.
            outcome.ended = freePlay;
            if (freePlay)
                out << "free play over: " << maxMinutes << " minutes of game time played\n";
            else
                out << "the level had not ended after " << maxMinutes << " minutes of game time; stopped\n";
            break;
        }
    }

    if (frameEnd) frameEnd->atFrameEnd = nullptr;  // it holds this function's locals
    // If the monster went with its scene this is skipped, and the outcome keeps what the frame
    // hook read, if it read anything.
    if (monster) readLevel();                      // still in the level
    // Last, once the level's figures are read: a way out starts another level.
    if (const engine::Ref<Marnivo::UIIngameEnd> window = OpenEndWindow(endWindows))
        outcome.levelEnd = LeaveLevel(runtime, window, options.levelEnd, options.mode, out);
    // Taken after LeaveLevel, so the counts include what was added to the record while the end
    // window was open. They are totals of the record, not gains of this level.
    if (record) {
        outcome.coinCount = record->coinCount;
        outcome.rageCount = record->rageCount;
        outcome.firebreathCount = record->firebreathCount;
    }
    out << outcome.Describe();
    return outcome;
}

}  // namespace vorgan
