#include "content/LevelHud.h"

#include <memory>

#include "content/UiObject.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/ui/hud/UIIngameController.h"
#include "game/ui/hud/UIInfoLabel.h"
#include "game/ui/hud/UIToastLabel.h"
#include "game/ui/windows/UIIngameOpenLootbox.h"
#include "game/ui/windows/UIIngameRevive.h"
#include "game/ui/windows/UIIngameShop.h"
#include "game/ui/windows/UIIngameWin.h"
#include "game/ui/windows/UINoVideo.h"
#include "game/ui/windows/UITabSelectorWidget.h"

namespace Marnivo {

namespace {

engine::AnimatorControllerPtr OneShotStates(const char* name, std::initializer_list<const char*> states) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = name;
    engine::AnimatorControllerLayer layer;
    layer.states.push_back({"Idle", 1.0f});
    for (const char* state : states) layer.states.push_back({state, 0.5f});
    controller->layers.push_back(layer);
    return controller;
}

engine::Text* Label(const char* name, engine::GameObject* parent, const char* text = "") {
    auto* label = UiObject(name, parent)->AddComponent<engine::Text>();
    label->text = text;
    return label;
}

// A power button: its charges in a "Count" label under its first child, and a blink when one comes.
engine::Button* PowerButton(const char* name, engine::GameObject* parent) {
    engine::GameObject* object = UiObject(name, parent);
    auto* button = object->AddComponent<engine::Button>();
    object->AddComponent<engine::Animator>()->SetController(OneShotStates("PowerButton", {"RageAdd_Blink"}));
    Label("Count", UiObject("Badge", object), "+");
    return button;
}

// A steering button inside its frame, which the swipe scheme hides.
engine::GameObject* SteeringButton(const char* name, engine::GameObject* parent) {
    engine::GameObject* frame = UiObject((std::string(name) + "Frame").c_str(), parent);
    engine::GameObject* object = UiObject(name, frame);
    object->AddComponent<engine::Button>();
    object->AddComponent<engine::Animator>()->SetController(OneShotStates("SteeringButton", {"ControlButton_Hide"}));
    return object;
}

template <class Window>
Window* HiddenWindow(const char* name, engine::GameObject* canvas) {
    engine::GameObject* object = UiObject(name, canvas);
    object->SetActive(false);
    return object->AddComponent<Window>();
}

UIIngameShop* Shop(engine::GameObject* canvas) {
    auto* shop = HiddenWindow<UIIngameShop>("WindowShop", canvas);
    engine::GameObject* bar = UiObject("Tabs", shop->gameObject());
    auto* group = bar->AddComponent<engine::ToggleGroup>();
    auto* tabs = bar->AddComponent<UITabSelectorWidget>();
    for (const char* name : {"Rage", "Rads"}) {
        auto* toggle = UiObject((std::string("Tab") + name).c_str(), bar)->AddComponent<engine::Toggle>();
        toggle->SetGroup(group);
        Label("Label", toggle->gameObject(), name);
        tabs->tabs.push_back(toggle);
        tabs->tabPanels.push_back(UiObject((std::string("Panel") + name).c_str(), shop->gameObject()));
    }
    shop->tabSelector = tabs;
    return shop;
}

}  // namespace

UIIngameController* BuildLevelHud(engine::GameObject* canvas, engine::GameObject* safeArea) {
    engine::GameObject* hudObject = UiObject("HUD", safeArea);
    auto* hud = hudObject->AddComponent<UIIngameController>();
    hud->rageButton = PowerButton("RageButton", hudObject);
    hud->fireBreathButton = PowerButton("FireBreathButton", hudObject);
    hud->coinsText = Label("TextRadiationCounter", hudObject, "0");
    hud->scoreText = Label("GameScoreText", hudObject, "Score: 0");
    hud->hpBar = UiObject("HpBar", hudObject)->AddComponent<engine::Image>();
    hud->hpText = Label("HpText", hudObject);
    hud->fpsCounter = Label("FramerateCounter", hudObject)->gameObject();
    hud->leftButton = SteeringButton("LeftButton", hudObject);
    hud->rightButton = SteeringButton("RightButton", hudObject);
    hud->lootboxButton = UiObject("LootboxButton", hudObject)->AddComponent<engine::Button>();

    hud->uiShop = Shop(canvas);
    auto* toast = HiddenWindow<UIToastLabel>("WindowCollect", canvas);
    toast->toastText = Label("ToastText", toast->gameObject());
    toast->rageImage = UiObject("RageImage", toast->gameObject())->AddComponent<engine::Image>();
    toast->firebreathImage = UiObject("FirebreathImage", toast->gameObject())->AddComponent<engine::Image>();
    hud->windowCollect = toast;
    hud->windowWatchAD = HiddenWindow<UIWindowWatchReward>("WindowWatchAD", canvas);
    hud->windowNoVideo = HiddenWindow<UINoVideo>("WindowNoVideo", canvas);
    auto* info = HiddenWindow<UIInfoLabel>("WindowInfo", canvas);
    info->infoText = Label("InfoText", info->gameObject());
    hud->windowInfo = info;
    hud->uiRevive = HiddenWindow<UIIngameRevive>("WindowRevive", canvas);
    hud->lootboxUI = HiddenWindow<UIIngameOpenLootbox>("WindowLootbox", canvas);

    // The buttons' bindings.
    engine::Ref<UIIngameController> hub(hud);
    hud->rageButton->onClick.Add([hub] {
        if (hub) hub->OnRageButtonClick();
    });
    hud->fireBreathButton->onClick.Add([hub] {
        if (hub) hub->OnFireBreathButtonClick();
    });
    auto* left = hud->leftButton->GetComponent<engine::Button>();
    left->onPointerDown.Add([hub] {
        if (hub) hub->OnLeftButtonDown();
    });
    left->onPointerUp.Add([hub] {
        if (hub) hub->OnLeftButtonUp();
    });
    auto* right = hud->rightButton->GetComponent<engine::Button>();
    right->onPointerDown.Add([hub] {
        if (hub) hub->OnRightButtonDown();
    });
    right->onPointerUp.Add([hub] {
        if (hub) hub->OnRightButtonUp();
    });
    return hud;
}

}  // namespace Marnivo
