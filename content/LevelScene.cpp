#include "content/CityBuilder.h"
#include "content/LevelHud.h"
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

engine::AnimatorControllerPtr TimerAnimations() {
    static const auto controller = [] {
        auto made = std::make_shared<engine::AnimatorController>();
        made->name = "Timer";
        made->layers.push_back({"Base Layer", {{"Timer_Idle", 1.0f}, {"Timer_Blink", 0.5f}}, "Timer_Idle"});
        return engine::AnimatorControllerPtr(made);
    }();
    return controller;
}

template <class Window>
Window* MakeWindow(const char* name, engine::GameObject* canvas) {
    engine::GameObject* object = UiObject(name, canvas);
    object->SetActive(false);  // windows wait, hidden, until something opens them
    return object->AddComponent<Window>();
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
    engine::GameObject* safeArea = UiObject("SafeArea", canvas);
    safeArea->AddComponent<SetCanvasBounds>();
    engine::GameObject* panel = UiObject("TimerPanel", safeArea);
    panel->AddComponent<engine::CanvasGroup>();
    panel->AddComponent<engine::Animator>()->SetController(TimerAnimations());
    engine::GameObject* label = UiObject("TimerLabel", panel);
    label->AddComponent<engine::Text>();
    auto* timer = label->AddComponent<UITimerController>();

    engine::GameObject* taskText = UiObject("TaskText", safeArea);
    taskText->AddComponent<engine::Text>();
    timer->uiLevelTask = taskText->AddComponent<UILevelTaskText>();
    timer->uiIngameWin = MakeWindow<UIIngameWin>("WindowWin", canvas);
    timer->uiIngameLose = MakeWindow<UIIngameLose>("WindowLose", canvas);

    UIIngameController* hud = BuildLevelHud(canvas, safeArea);
    hud->uiIngameWin = timer->uiIngameWin;
    BuildMonsters(content, hud, options.autopilot);
    BuildCity(content, level, options.buildingCount);
}

}  // namespace Marnivo
