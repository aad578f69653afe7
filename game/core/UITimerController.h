#pragma once

#include <cstdint>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Marnivo {

class UIIngameWin;
class UIIngameLose;
class UILevelTaskText;

// The level countdown on the HUD label. It ticks once per second of game time, turns into a blinking,
// ticking hurry display in the last 21 seconds and, when the time is up, shows destroyed enemies
// against the level's enemies until every one is gone and the level-won window opens. Crashes count
// only while it has time left.
class UITimerController : public engine::Behaviour {
public:
    static engine::Ref<UITimerController> instance;

    engine::Ref<UIIngameWin> uiIngameWin;
    engine::Ref<UIIngameLose> uiIngameLose;
    engine::Ref<UILevelTaskText> uiLevelTask;
    engine::Color hurryColor{1, 0.2f, 0.2f, 1};
    float timerTime = 300;  // seconds left

    void Awake() override;
    void Start() override;

    // The label text of a time value: minutes and seconds while time is left, else enemies.
    static std::string LabelFor(float time);

private:
    engine::Coroutine TickLoop();
    bool Tick();  // false once the countdown has removed itself
    void UpdateLabel(float time);
    bool WinWindowOpen() const;

    float LevelTime = 300;
    float m_StartTime = 0;
    int32_t winDelay = 0;
    bool endTimeShown = false;
    bool isSimplifiedNoTimer = false;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Animator> timerAnim;
    engine::Ref<engine::CanvasGroup> canvasGroup;
};

}  // namespace Marnivo
