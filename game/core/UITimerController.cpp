/*
 * Runs the level countdown as a coroutine. Start fixes its length and stamps the start time; a
 * tick then derives the time left from that stamp, refreshes the label, and handles the hurry
 * display and the end of time. The win is decided inside the label update: with no time left and
 * enough enemies destroyed, it saves and opens the win window. Relaxed mode runs the same loop
 * with infinite time until the level tasks are done.
 */
#include "game/core/UITimerController.h"

#include <fmt/format.h>
#include <cmath>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/CustomEvent.h"
#include "game/core/GameManager.h"
#include "game/core/LevelDataClass.h"
#include "game/core/LevelManager.h"
#include "game/core/PersistentDataManager.h"
#include "game/core/UpgradesManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/hud/UILevelTaskText.h"
#include "game/ui/windows/UIIngameLose.h"
#include "game/ui/windows/UIIngameWin.h"

namespace Marnivo {

engine::Ref<UITimerController> UITimerController::instance;

namespace {
constexpr float kHurrySeconds = 21;

void PlaySound(const char* name, bool stop = false) {
    if (SoundManager* sounds = SoundManager::Instance()) stop ? sounds->Stop(name) : sounds->Play(name);
}
}  // namespace

// The newest level scene's timer takes the slot; no duplicate check.
void UITimerController::Awake() {
    instance = this;
}

void UITimerController::Start() {
    engine::GameObject* panel = gameObject()->parent();
    canvasGroup = panel ? panel->GetComponent<engine::CanvasGroup>() : nullptr;
    if (!canvasGroup) engine::Debug::LogWarning("Game Timer don't have CanvasGroup ref");
    // With neither end window set, the method stops here: no coroutine starts and the label keeps
    // its text.
    if (!uiIngameWin && !uiIngameLose) {
        engine::Debug::Log("Game Timer don't have ref to GUIIngameEnd");
        return;
    }
    LevelManager* levels = LevelManager::Instance();
    // Read once, so a change of mode during the level does not reach this timer.
    isSimplifiedNoTimer = GameManager::gm && GameManager::gm->relaxedMode();
    const float upgrade = UpgradesManager::instance ? UpgradesManager::instance->TimerValue() : 0.0f;
    // A level time of 120 with an upgrade of 15 gives 135 seconds; a missing manager adds 0.
    LevelTime = upgrade + static_cast<float>(levels ? levels->GetCurrentLevel().levelTime : 0);
    if (levels) {
        levels->CalculateEnemies();
        levels->ResetRadCollected();
    }
    timerText = GetComponent<engine::Text>();
    timerAnim = GetComponentInParent<engine::Animator>();
    if (timerText) timerText->text.clear();
    m_StartTime = engine::Time::time();
    StartCoroutine(TickLoop());
    if (isSimplifiedNoTimer) {
        // Infinity minus the elapsed time stays infinite, so the countdown cannot run out before
        // Tick replaces this value.
        LevelTime = std::numeric_limits<float>::infinity();
        if (canvasGroup) {
            canvasGroup->alpha = 0;
            canvasGroup->blocksRaycasts = false;
            canvasGroup->interactable = false;
        }
    }
}

engine::Coroutine UITimerController::TickLoop() {
    // The first tick comes before any wait, and the loop ends only when Tick returns false, as it
    // does in free mode.
    engine::WaitForSeconds delay(1.0);
    while (Tick()) co_await delay;
}

bool UITimerController::Tick() {
    const float elapsed = engine::Time::time() - m_StartTime;
    LevelManager* levels = LevelManager::Instance();
    // Ends relaxed mode's endless time: with the length set to the elapsed time, the subtraction
    // below gives exactly 0 for as long as the tasks stay done.
    if (isSimplifiedNoTimer && levels && levels->IsLevelTasksDone()) LevelTime = elapsed;

    if (LevelDataClass::levelMode == LevelModeEnum::free) {
        // Free play has no countdown: the task text and the whole timer panel go.
        if (uiLevelTask) uiLevelTask->gameObject()->SetActive(false);
        engine::GameObject* panel = gameObject()->parent();
        engine::Destroy(panel ? panel : gameObject());
        return false;
    }

    // Falls below zero after the end: 95 seconds into a 90-second level it is -5, which the label
    // treats like 0.
    timerTime = LevelTime - elapsed;
    UpdateLabel(timerTime);

    // Runs again on each tick from 21 seconds down. The tick that reaches zero passes here too, so
    // the block that resets colour, animation and sound has to come after this one. Relaxed mode
    // is left out because it jumps from infinity straight to 0.
    if (timerTime <= kHurrySeconds && !endTimeShown && !isSimplifiedNoTimer) {
        if (timerText) timerText->color = hurryColor;
        if (timerAnim) timerAnim->Play("Timer_Blink");
        PlaySound("ClockTick");
    }

    if (timerTime <= 0 && !WinWindowOpen() && !endTimeShown) {
        // Relaxed mode made the panel transparent in Start; it appears now that the label shows
        // enemies instead of time.
        if (canvasGroup) canvasGroup->alpha = 1;
        if (uiLevelTask) uiLevelTask->ShowEnemiesTask();
        if (timerText) timerText->color = engine::Color{1, 1, 1, 1};
        if (timerAnim) timerAnim->Play("Timer_Idle");
        PlaySound("ClockTick", true);
        // Keeps the reset and the event to a single run, and stops the hurry block from starting
        // again on later ticks.
        endTimeShown = true;
        const bool done = levels && levels->IsLevelTasksDone();
        engine::CustomEvent(done ? "level_tasks_done" : "level_tasks_not_finished",
                            {{"level", levels ? levels->currentLevel : 0},
                             {"mode", std::string(ToString(LevelDataClass::levelMode))}});
    }
    return true;
}

std::string UITimerController::LabelFor(float time) {
    if (time > 0) {
        // Must precede the cast, since converting infinity to an integer is undefined.
        if (!std::isfinite(time)) return "--:--";  // relaxed mode: never shown
        // Fractions are cut off: 125.9 becomes "02:05", and 0.4 shows "00:00" although time is
        // still left.
        const auto seconds = static_cast<int64_t>(time);
        return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
    }
    return fmt::format("{} / {}", LevelDataClass::enemiesDestroyed, LevelDataClass::enemiesCount);
}

void UITimerController::UpdateLabel(float time) {
    if (timerText) timerText->text = LabelFor(time);
    if (time > 0) return;
    // Reached only with no time left. With 9 of 10 enemies destroyed it waits for a later tick; 10
    // of 10 goes on to the win, unless the window is already open.
    if (LevelDataClass::enemiesDestroyed < LevelDataClass::enemiesCount || WinWindowOpen()) return;
    GameManager* game = GameManager::gm.get();
    if (game) game->pauseMode = true;
    if (winDelay > 0) {
        winDelay -= 1;
        return;
    }
    if (game) game->pauseMode = false;
    if (PersistentDataManager* record = PersistentDataManager::Instance()) record->Save();
    if (uiIngameWin) uiIngameWin->OnInit();
}

bool UITimerController::WinWindowOpen() const {
    return uiIngameWin && uiIngameWin->IsActive();
}

}  // namespace Marnivo
