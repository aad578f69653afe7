/*
 * Assembles the whole scene of a level: light, camera, level controller, interface, monsters, city
 * and lootbox spawner. The order matters in the interface, because the end windows need the HUD
 * and the task display, and the monsters need the HUD. The timer component is the meeting point
 * that holds the task display and both end windows.
 */
#include "content/CityBuilder.h"
#include "content/EndWindows.h"
#include "content/LevelHud.h"
#include "content/LootboxDrops.h"
#include "content/MonsterPrefab.h"
#include "content/SceneBuilders.h"
#include "content/UiObject.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/LevelController.h"
#include "game/core/UITimerController.h"
#include "game/monster/CameraController.h"
#include "game/ui/hud/UIIngameController.h"
#include "game/ui/hud/UILevelTaskText.h"
#include "game/ui/windows/SetCanvasBounds.h"
#include "game/ui/windows/UIIngameLose.h"
#include "game/ui/windows/UIIngameWin.h"

namespace Marnivo {

namespace {

// Has two states and no transitions, so the timer rests in Timer_Idle until something plays
// Timer_Blink by name. The static is built once and reused by later scenes.
engine::AnimatorControllerPtr TimerAnimations() {
    static const auto controller = [] {
        auto made = std::make_shared<engine::AnimatorController>();
        made->name = "Timer";
        made->layers.push_back({"Base Layer", {{"Timer_Idle", 1.0f}, {"Timer_Blink", 0.5f}}, "Timer_Idle"});
        return engine::AnimatorControllerPtr(made);
    }();
    return controller;
}

}  // namespace

void BuildLevelScene(const GameContent& content, const Level& level, const SceneOptions& options) {
    engine::GameObject::Create("Directional Light")->AddComponent<engine::Light>();
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    camera->AddComponent<CameraController>();
    engine::GameObject::Create("Level")->AddComponent<LevelController>();

    engine::GameObject* canvas = UiObject("Canvas", nullptr);
    StretchUi(canvas);  // the windows' backdrops and frames span what the canvas spans
    // The HUD, the timer and the task display hang under this object, while the windows go
    // directly on the canvas.
    engine::GameObject* safeArea = UiObject("SafeArea", canvas);
    safeArea->AddComponent<SetCanvasBounds>();
    engine::GameObject* panel = UiObject("TimerPanel", safeArea);
    panel->AddComponent<engine::CanvasGroup>();
    panel->AddComponent<engine::Animator>()->SetController(TimerAnimations());
    PlaceUi(panel, 0, 480, 260, 80);
    engine::GameObject* label = UiObject("TimerLabel", panel);
    StretchUi(label);
    label->AddComponent<engine::Text>();
    auto* timer = label->AddComponent<UITimerController>();

    // Must come before the end windows, which are handed this display.
    timer->uiLevelTask = BuildTaskDisplay(safeArea);
    UIIngameController* hud = BuildLevelHud(canvas, safeArea);
    const LevelEndWindows endWindows = BuildEndWindows(canvas, hud->gameObject(), timer->uiLevelTask.get());
    // The timer and the HUD share one result window. The lose window goes to the timer alone.
    timer->uiIngameWin = hud->uiIngameWin = endWindows.result;
    timer->uiIngameLose = endWindows.lose;
    // The HUD is passed in, so it has to be complete by now.
    BuildMonsters(content, hud, options.autopilot);
    BuildCity(content, level, options.buildingCount);
    BuildLootboxSpawner(content.lootboxes, level);
}

}  // namespace Marnivo
