/*
 * Turns the level's task list into counters and a sequence of text lines, and keeps both up to
 * date. Start sets up the counters first, since that step can move the starting line, then fills
 * them with zeros and builds the lines. From then on statistics events refresh the counters
 * through UpdateValue, while the line's animation calls CheckNextTask to step through the text.
 * ShowEnemiesTask ends that sequence for good and hides the counters. Counters are matched to
 * tasks by position, statistics and icons by task type.
 */
#include "game/ui/hud/UILevelTaskText.h"

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "game/core/GameManager.h"
#include "game/core/LevelDataClass.h"
#include "game/core/LevelManager.h"
#include "game/core/PersistentDataManager.h"
#include "game/ui/hud/BuildingsCounterWidget.h"
#include "game/ui/hud/UIInfoLabel.h"
#include "game/ui/hud/UIIngameController.h"

namespace Marnivo {

namespace {

constexpr engine::Color kTaskDoneColor{0, 1, 0, 1};

// Free play has no targets of its own: its counters count against the normal ones.
int32_t Target(const LevelTask& task) {
    const LevelModeEnum mode = LevelDataClass::levelMode;
    return task.CountFor(mode == LevelModeEnum::free ? LevelModeEnum::normal : mode);
}

// Whether the player earned this task's star in the current mode on an earlier attempt.
bool StarEarnedBefore(int32_t level, size_t task) {
    const PersistentDataManager* record = PersistentDataManager::Instance();
    // A missing record or a level outside the saved data means no star, and so does a mode for
    // which StarsOf returns null.
    if (!record || level < 0 || level >= static_cast<int32_t>(record->levelData.size())) return false;
    const std::vector<bool>* stars = StarsOf(record->levelData[level], LevelDataClass::levelMode);
    return stars && StarFlag(*stars, task);
}

// Without an Animator the text still changes, just with no animation.
void PlayNewLine(engine::Text& line) {
    if (auto* animator = line.GetComponent<engine::Animator>()) animator->Play("TextTaskNew_Show");
}

}  // namespace

void UILevelTaskText::OnEnable() {
    // The handler captures `this`, so the subscription is held only while the component is
    // enabled; OnDisable cancels it and a later enable adds it again.
    statsChanged = LevelManager::onLevelStatsChanged.Add(
        [this](std::vector<int32_t>& stats, LevelTaskType lastUpdatedStat) {
            UpdateValue(stats, lastUpdatedStat);
        });
}

void UILevelTaskText::OnDisable() {
    statsChanged.Cancel();
}

void UILevelTaskText::Start() {
    LevelManager* levels = LevelManager::Instance();
    if (!levels) return;
    const Level& level = levels->GetCurrentLevel();
    ShowCounters(*levels);
    // All-zero statistics make the counters read "0/target" before the first event. Passing None
    // keeps them from blinking, because tasks of that type are skipped.
    UpdateValue(std::vector<int32_t>(kLevelTaskTypeCount, 0), LevelTaskType::None);

    // Empty slots have nothing to ask for, so they get no line.
    for (const LevelTask& task : level.tasks) {
        if (task.type == LevelTaskType::None) continue;
        taskStringArray.push_back((task.type == LevelTaskType::Radiation ? "Collect " : "Crash ") +
                                  std::to_string(Target(task)) + " " + ToString(task.type));
    }
    const auto lines = static_cast<int32_t>(taskStringArray.size());
    // ShowCounters may have set the index to 1. With three lines the second is then shown first;
    // with a single line there is none left, which gives the warning.
    if (currentTaskShow < lines)
        ShowLine(taskStringArray[currentTaskShow]);
    else
        engine::Debug::LogWarning("No task line to show on level " + std::to_string(levels->currentLevel));
    if (txt) txt->text = "Hit and Smash!";

    const PersistentDataManager* record = PersistentDataManager::Instance();
    if (record && record->FirstPlayMode()) {
        // A new player learns by playing: the line stays hidden until the enemies come.
        if (tasksText) tasksText->gameObject()->SetActive(false);
        // An index past the end also stops CheckNextTask: with 3 lines, 3 is not below the last
        // index, 2.
        currentTaskShow = lines;
    }
}

void UILevelTaskText::UpdateValue(const std::vector<int32_t>& stats, LevelTaskType lastUpdatedStat) {
    LevelManager* levels = LevelManager::Instance();
    if (!levels) return;
    const std::vector<LevelTask>& tasks = levels->GetCurrentLevel().tasks;
    for (size_t i = 0; i < tasks.size(); ++i) {
        const LevelTaskType type = tasks[i].type;
        BuildingsCounterWidget* counter = CounterFor(i);
        if (type == LevelTaskType::None || !counter) continue;
        const auto slot = static_cast<size_t>(type);
        // A statistics vector too short for this type counts as zero progress.
        const int32_t achieved = slot < stats.size() ? stats[slot] : 0;
        const int32_t target = Target(tasks[i]);
        if (counter->raizedCounter) {
            counter->raizedCounter->text = std::to_string(achieved) + "/" + std::to_string(target);
            // With a target of 5, 3 achieved reads "3/5" in the old colour and 5 reads "5/5" in
            // green. Colour and star are only ever switched on here, so a star earned earlier
            // stays lit while the new attempt is below target.
            if (achieved >= target) counter->raizedCounter->color = kTaskDoneColor;
        }
        if (achieved >= target && counter->imgStar) counter->imgStar->SetActive(true);
        // Only the counter whose statistic changed blinks, and only while visible, since
        // ShowEnemiesTask may have hidden it.
        if (type == lastUpdatedStat && counter->gameObject()->activeInHierarchy() && counter->anim)
            counter->anim->Play("Blink");
    }

    if (!armyInfoShown && levels->IsLevelTasksDone()) {
        // Set before the other checks, so the announcement gets one chance: in relaxed mode, or
        // with no info window, it is skipped and not retried on later updates.
        armyInfoShown = true;
        const bool relaxed = GameManager::gm && GameManager::gm->relaxedMode();
        const auto& hub = UIIngameController::instance;
        if (!relaxed && hub && hub->windowInfo)
            hub->windowInfo->ShowInfo("Well Done!\nGet ready for enemy assault");
    }
}

void UILevelTaskText::CheckNextTask() {
    // The signed cast matters for an empty list: the size minus one is then -1, and the method
    // returns. With 3 lines, index 1 moves on to 2 and index 2 stays.
    if (showingEnemiesTask_ || currentTaskShow >= static_cast<int32_t>(taskStringArray.size()) - 1) return;
    ++currentTaskShow;
    ShowLine(taskStringArray[currentTaskShow]);
    if (tasksText) PlayNewLine(*tasksText);
}

void UILevelTaskText::ShowEnemiesTask() {
    // Set even when there is no line to show, so CheckNextTask cannot replace the enemies' line
    // from here on.
    showingEnemiesTask_ = true;
    if (tasksText) {
        // The first play hid the line in Start, so it must be activated before its animation
        // plays.
        tasksText->gameObject()->SetActive(true);
        ShowLine("Crash " + std::to_string(LevelDataClass::enemiesCount) + " enemies!");
        PlayNewLine(*tasksText);
    }
    for (const auto& counter : counters) {
        if (counter) counter->gameObject()->SetActive(false);
    }
}

void UILevelTaskText::ShowCounters(const LevelManager& levels) {
    // Hiding everything first leaves unused slots, and tasks skipped below for want of an icon,
    // without a counter.
    for (const auto& counter : counters) {
        if (counter) counter->gameObject()->SetActive(false);
    }
    const Level& level = levels.GetCurrentLevel();
    for (size_t i = 0; i < level.tasks.size(); ++i) {
        const LevelTaskType type = level.tasks[i].type;
        if (type == LevelTaskType::None) continue;
        // On the first level a leading radiation task stands for finishing the level: no counter, no line.
        const bool radiationIntro = i == 0 && type == LevelTaskType::Radiation && levels.currentLevel == 0 &&
                                    LevelDataClass::levelMode == LevelModeEnum::normal;
        if (radiationIntro) currentTaskShow = 1;
        BuildingsCounterWidget* counter = CounterFor(i);
        if (!counter) {
            engine::Debug::LogWarning("No counter widget for task " + std::to_string(i) + " (" +
                                      ToString(type) + "), its counter is not shown");
            continue;
        }
        const auto icon = static_cast<size_t>(type);
        if (icon >= taskImages.size() || !taskImages[icon]) {
            engine::Debug::LogWarning(std::string("No task icon for ") + ToString(type) +
                                      ", its counter is not shown");
            continue;
        }
        // The intro task's counter still gets its icon and star, but stays hidden.
        counter->gameObject()->SetActive(!radiationIntro);
        if (counter->imgTask) counter->imgTask->sprite = taskImages[icon];
        if (counter->imgStar) counter->imgStar->SetActive(StarEarnedBefore(levels.currentLevel, i));
    }
}

// Gives null both for a task beyond the list and for a slot left unset, so callers need a single
// check.
BuildingsCounterWidget* UILevelTaskText::CounterFor(size_t task) const {
    return task < counters.size() ? counters[task].get() : nullptr;
}

void UILevelTaskText::ShowLine(const std::string& line) {
    if (tasksText) tasksText->text = line;
}

}  // namespace Marnivo
