/*
 * Stands in for the player at a level's end window: it finds the open window, reads figures off
 * its labels, may watch the reward video, and clicks a way out. LeaveLevel sets the order:
 * summary, video, rating prompt, stars, then the click. Waiting for the video runs frames in which
 * the window can be destroyed, so it is held through engine::Ref and tested again afterwards.
 */
#include "app/LevelEndBot.h"

#include <charconv>
#include <ostream>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/LevelManager.h"
#include "game/core/PersistentDataManager.h"
#include "game/services/AdManager.h"
#include "game/ui/hud/UITaskStatWidget.h"
#include "game/ui/windows/UIIngameLose.h"
#include "game/ui/windows/UIIngameWin.h"

namespace vorgan {

namespace {

constexpr double kMaxVideoSeconds = 60;  // real time the bot waits for the x3 video to close
constexpr double kReadSeconds = 1.5;     // real time for the window to show what the video paid

// The whole number a label ends with ("Total: 420", " 130"); 0 when it ends with none.
int TrailingNumber(const engine::Text* label) {
    if (!label) return 0;
    const std::string& text = label->text;
    // Looks for the last character that is not a digit: in "Total: 420" that is index 6, so
    // parsing starts at 7. Text made of digits alone gives npos and is parsed from 0. When nothing
    // is left to parse, or the number does not fit an int, from_chars leaves value at 0.
    const size_t last = text.find_last_not_of("0123456789");
    const size_t start = last == std::string::npos ? 0 : last + 1;
    int value = 0;
    std::from_chars(text.data() + start, text.data() + text.size(), value);
    return value;
}

engine::Text* Caption(const engine::Button& button) {
    return button.GetComponentInChildren<engine::Text>(true);
}

// Presses a button of the window, by its path under the window, as a finger would.
bool Press(engine::GameObject& window, std::string_view path) {
    engine::GameObject* object = window.FindChild(path);
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    // Clicking a missing, inactive or greyed-out button is refused, and the caller learns from
    // false that nothing was pressed.
    if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) return false;
    button->Click();
    return true;
}

const char* ButtonOf(WayOut wayOut) {
    switch (wayOut) {
        case WayOut::next:
            return "ButtonNext";
        case WayOut::restart:
            return "ButtonRestart";
        // Breaks out to the shared return below, so the function ends with a value on each path.
        case WayOut::map:
            break;
    }
    return "ButtonMap";
}

void ReadSummary(const Marnivo::UIIngameWin& window, LevelEndFigures& figures) {
    std::vector<Marnivo::UITaskStatWidget*> rows =
        window.tasksContainer
            ? window.tasksContainer->GetComponentsInChildren<Marnivo::UITaskStatWidget>(true)
            : std::vector<Marnivo::UITaskStatWidget*>{};
    // Without rows the figures keep their defaults and summary stays false, which makes
    // PlayOutcome::Describe leave out the reward line.
    if (rows.empty()) return;
    figures.summary = true;
    // The bound i + 1 leaves out the last row: four rows give three task rewards. Writing size() -
    // 1 instead would wrap around on an empty list.
    for (size_t i = 0; i + 1 < rows.size(); ++i)
        figures.taskRewards.push_back(TrailingNumber(rows[i]->incomeText.get()));
    figures.enemiesReward = TrailingNumber(rows.back()->incomeText.get());  // the enemies row comes last
    figures.bonus = TrailingNumber(window.bonusText.get());
    figures.radiation = TrailingNumber(window.radCollectedText.get());
    figures.rewardTotal = TrailingNumber(window.totalText.get());
}

void ReadStars(Marnivo::LevelModeEnum mode, LevelEndFigures& figures) {
    Marnivo::LevelManager* levels = Marnivo::LevelManager::Instance();
    Marnivo::PersistentDataManager* record = Marnivo::PersistentDataManager::Instance();
    // currentLevel is used as an index into the saved levels, so it is checked at both ends before
    // the access.
    if (!levels || !record || levels->currentLevel < 0 ||
        levels->currentLevel >= static_cast<int>(record->levelData.size())) {
        return;
    }
    Marnivo::PersistentLevelData& progress = record->levelData[levels->currentLevel];
    const std::vector<bool>* stars = Marnivo::StarsOf(progress, mode);
    const bool* enemyStar = Marnivo::EnemyStarOf(progress, mode);
    // Runs over the level's tasks, not over the saved flags, so taskStars has one entry per task
    // even if the mode has no stored stars.
    for (size_t task = 0; task < levels->GetCurrentLevel().tasks.size(); ++task) {
        figures.taskStars.push_back(stars && Marnivo::StarFlag(*stars, task));
    }
    figures.enemyStar = enemyStar && *enemyStar;
}

// Presses the x3 button and waits, in real time, for the video to close and the window to show it.
bool WatchX3(engine::Runtime& runtime, const engine::Ref<Marnivo::UIIngameWin>& window, std::ostream& out) {
    if (!window->x2Button || !window->x2Button->IsInteractable()) {
        out << "x3: not offered\n";
        return false;
    }
    bool closed = false;
    // Subscribed before the click, so a video that closes at once is still noticed. The callback
    // writes to a local, which is declared first and so outlives the subscription.
    const engine::Subscription videoClosed =
        Marnivo::AdManager::onRewardedVideoClosedCallback.Add([&closed](bool) { closed = true; });
    window->x2Button->Click();
    // The caption is read straight after the click; this text means there is no video to wait for.
    const engine::Text* caption = Caption(*window->x2Button);
    if (caption && caption->text == "Loading Ads...") {
        out << "x3: no video loaded\n";
        return false;
    }
    // Ends on the close callback, on the window's destruction, or after 60 seconds, whichever
    // comes first.
    runtime.RunUntil([&] { return closed || !window; }, kMaxVideoSeconds);
    // Lets the full 1.5 seconds pass unless the window goes away sooner.
    runtime.RunUntil([&] { return !window; }, kReadSeconds);
    // Judged by what the window shows; the callback's argument is ignored, and a closed video
    // alone does not count as paid.
    const bool tripled = window && window->totalX2Text && window->totalX2Text->activeSelf();
    out << (tripled ? "x3: video watched, the total is tripled\n" : "x3: the video did not pay\n");
    return tripled;
}

}  // namespace

const char* ToString(WayOut wayOut) {
    switch (wayOut) {
        case WayOut::next:
            return "next";
        case WayOut::restart:
            return "restart";
        case WayOut::map:
            break;
    }
    return "map";
}

// Compares with ToString, so the names accepted are exactly the names printed; other text gives no
// value.
std::optional<WayOut> WayOutFromString(std::string_view name) {
    for (WayOut wayOut : {WayOut::next, WayOut::restart, WayOut::map}) {
        if (name == ToString(wayOut)) return wayOut;
    }
    return std::nullopt;
}

// Result windows are listed before lost ones, so OpenEndWindow picks a result window if both kinds
// are active.
std::vector<engine::Ref<Marnivo::UIIngameEnd>> EndWindows() {
    std::vector<engine::Ref<Marnivo::UIIngameEnd>> windows;
    for (auto* window : engine::FindObjectsOfType<Marnivo::UIIngameWin>(true)) windows.emplace_back(window);
    for (auto* window : engine::FindObjectsOfType<Marnivo::UIIngameLose>(true)) windows.emplace_back(window);
    return windows;
}

engine::Ref<Marnivo::UIIngameEnd> OpenEndWindow(
    const std::vector<engine::Ref<Marnivo::UIIngameEnd>>& windows) {
    // A reference to a destroyed window tests false and is passed over, so a list made at the
    // level's start can still be used later.
    for (const auto& window : windows) {
        if (window && window->IsActive()) return window;
    }
    return nullptr;
}

engine::Ref<Marnivo::UIIngameEnd> OpenEndWindow() {
    return OpenEndWindow(EndWindows());
}

LevelEndFigures LeaveLevel(engine::Runtime& runtime, const engine::Ref<Marnivo::UIIngameEnd>& window,
                           const LevelEndPolicy& policy, Marnivo::LevelModeEnum mode, std::ostream& out) {
    LevelEndFigures figures;
    // Null for a window that is not a UIIngameWin, which skips the summary, the video and the
    // rating prompt but not the stars or the way out.
    const engine::Ref<Marnivo::UIIngameWin> result(dynamic_cast<Marnivo::UIIngameWin*>(window.get()));
    if (result) {
        ReadSummary(*result, figures);
        if (policy.watchX3) figures.x3 = WatchX3(runtime, result, out);
        // The reference is tested again because WatchX3 may have run frames since the first test.
        if (result && result->windowRateUS && result->windowRateUS->activeSelf())
            Press(*result->gameObject(), "WindowRateUs/ButtonNoThanks");
    }
    ReadStars(mode, figures);  // before the way out moves the catalogue on to the next level
    if (window && Press(*window->gameObject(), ButtonOf(policy.after))) {
        figures.wayOut = ToString(policy.after);
    } else {
        out << "the end window offers no way out by " << ToString(policy.after) << "\n";
    }
    return figures;
}

}  // namespace vorgan
