/*
 * Builds the interface shown during a level: the HUD with its buttons and labels, the windows that
 * open over it, and the task display. The builders create the objects, place them, and store
 * references to them in the hub or the display, which the game code then works through. Input goes
 * the other way, from a button's event through a bound lambda to a method of the hub. Small
 * animator controllers are put together in code for the buttons, the counters and the task line,
 * and the state names in them are what other code must use to play them.
 */
#include "content/LevelHud.h"

#include <memory>

#include "content/RewardWindows.h"
#include "content/ShopWindow.h"
#include "content/UiObject.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LevelTaskType.h"
#include "game/core/SaveRecord.h"
#include "game/ui/hud/BuildingsCounterWidget.h"
#include "game/ui/hud/UIControlsTutor.h"
#include "game/ui/hud/UIInfoLabel.h"
#include "game/ui/hud/UIIngameController.h"
#include "game/ui/hud/UILevelTaskText.h"
#include "game/ui/hud/UITextTaskTrigger.h"
#include "game/ui/hud/UIToastLabel.h"
#include "game/ui/windows/UIIngameShop.h"
#include "game/ui/windows/UIIngameWin.h"

namespace Marnivo {

namespace {

// Makes a controller with an Idle state and one half-second state per given name. Idle is pushed
// first, and no transitions are added, so the named states are reached by playing them by name.
// Each call makes a separate controller.
engine::AnimatorControllerPtr OneShotStates(const char* name, std::initializer_list<const char*> states) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = name;
    engine::AnimatorControllerLayer layer;
    layer.states.push_back({"Idle", 1.0f});
    for (const char* state : states) layer.states.push_back({state, 0.5f});
    controller->layers.push_back(layer);
    return controller;
}

// A power button: its charges in a "Count" label under its first child, and a blink when one comes.
engine::Button* PowerButton(const char* name, engine::GameObject* parent, const char* caption, float x) {
    engine::GameObject* object = UiObject(name, parent);
    PlaceUi(object, x, -380, 180, 180);
    // The object's name doubles as the sprite's name, so renaming a button also changes its
    // picture.
    UiSprite(object, name);
    auto* button = object->AddComponent<engine::Button>();
    object->AddComponent<engine::Animator>()->SetController(OneShotStates("PowerButton", {"RageAdd_Blink"}));
    engine::GameObject* badge = UiObject("Badge", object);  // first: the monster finds its count there
    PlaceUi(badge, 70, 70, 60, 60);
    UiText("Count", badge, "+");
    // The caption has to be created after the badge, or the badge would no longer be the first
    // child.
    UiText("Caption", object, caption);
    return button;
}

// A steering button inside its frame, which the swipe scheme hides.
engine::GameObject* SteeringButton(const char* name, engine::GameObject* parent, const char* caption,
                                   float x) {
    // The frame holds the place on the screen and the button stretches to fill it. The button is
    // what is returned, so the frame is reached as its parent.
    engine::GameObject* frame = UiObject((std::string(name) + "Frame").c_str(), parent);
    PlaceUi(frame, x, -380, 200, 200);
    engine::GameObject* object = UiObject(name, frame);
    StretchUi(object);
    UiSprite(object, name);
    UiText("Caption", object, caption);
    object->AddComponent<engine::Button>();
    object->AddComponent<engine::Animator>()->SetController(
        OneShotStates("SteeringButton", {"ControlButton_Hide"}));
    return object;
}

// The shop with the currency it spends, and over it the window that says the currency is short.
UIIngameShop* Shop(engine::GameObject* canvas) {
    auto* shop = UiWindow<UIIngameShop>("WindowShop", canvas);
    BuildShopWindow(*shop);
    shop->coinsText = UiText("CoinsText", shop->gameObject(), "0");
    PlaceUi(shop->coinsText->gameObject(), -700, 470, 240, 60);
    // Built after the shop, which it receives by reference, so the shop's own contents are already
    // in place.
    BuildNoCoinsWindow(canvas, *shop);
    return shop;
}

}  // namespace

UIIngameController* BuildLevelHud(engine::GameObject* canvas, engine::GameObject* safeArea) {
    engine::GameObject* hudObject = UiObject("HUD", safeArea);
    StretchUi(hudObject);
    // The hub component is created first because everything below is stored in its fields.
    auto* hud = hudObject->AddComponent<UIIngameController>();
    hud->rageButton = PowerButton("RageButton", hudObject, "Rage", 780);
    hud->fireBreathButton = PowerButton("FireBreathButton", hudObject, "Fire", 560);
    hud->coinsText = UiText("TextRadiationCounter", hudObject, "0");
    PlaceUi(hud->coinsText->gameObject(), -780, 470, 300, 60);
    hud->scoreText = UiText("GameScoreText", hudObject, "Score: 0");
    PlaceUi(hud->scoreText->gameObject(), -780, 400, 300, 60);
    hud->hpBar = UiObject("HpBar", hudObject)->AddComponent<engine::Image>();
    PlaceUi(hud->hpBar->gameObject(), 560, 470, 400, 40);
    hud->hpText = UiText("HpText", hudObject);
    // Same rectangle as the bar, and created after it, so the number lies on the bar.
    PlaceUi(hud->hpText->gameObject(), 560, 470, 400, 40);
    // The hub keeps the whole object here rather than the text component.
    hud->fpsCounter = UiText("FramerateCounter", hudObject)->gameObject();
    PlaceUi(hud->fpsCounter.get(), -860, -510, 160, 40);
    hud->leftButton = SteeringButton("LeftButton", hudObject, "<", -780);
    hud->rightButton = SteeringButton("RightButton", hudObject, ">", -540);
    engine::GameObject* tutor = UiObject("ControlsTutor", hudObject);  // the first play's steering hint
    PlaceUi(tutor, -660, -200, 480, 80);
    UiText("Hint", tutor, "Swipe or hold the arrows to steer");
    tutor->AddComponent<UIControlsTutor>();
    hud->lootboxButton = UiButton("LootboxButton", hudObject, "Open the chest");
    PlaceUi(hud->lootboxButton->gameObject(), 800, 200, 220, 140);

    // The windows are parented to the canvas rather than to the safe area, so they can cover the
    // full screen while the HUD stays inside the safe bounds.
    hud->uiShop = Shop(canvas);
    auto* toast = UiWindow<UIToastLabel>("WindowCollect", canvas);
    toast->toastText = UiText("ToastText", toast->gameObject());
    PlaceUi(toast->toastText->gameObject(), 0, 250, 800, 80);
    toast->rageImage = UiObject("RageImage", toast->gameObject())->AddComponent<engine::Image>();
    toast->firebreathImage = UiObject("FirebreathImage", toast->gameObject())->AddComponent<engine::Image>();
    hud->windowCollect = toast;
    auto* info = UiWindow<UIInfoLabel>("WindowInfo", canvas);
    info->infoText = UiText("InfoText", info->gameObject());
    PlaceUi(info->infoText->gameObject(), 0, 150, 1000, 80);
    hud->windowInfo = info;
    // The shop was built before this label existed, so the link can be made only now.
    hud->uiShop->windowInfo = info;
    BuildRewardWindows(hud, canvas);

    // The buttons' bindings.
    engine::Ref<UIIngameController> hub(hud);
    hud->rageButton->onClick.Bind([hub] {
        if (hub) hub->OnRageButtonClick();
    });
    hud->fireBreathButton->onClick.Bind([hub] {
        if (hub) hub->OnFireBreathButtonClick();
    });
    auto* left = hud->leftButton->GetComponent<engine::Button>();
    // Steering is bound to press and release instead of click, because it lasts as long as the
    // button is held. Both ends must stay bound, or the hub would never learn that the finger was
    // lifted.
    left->onPointerDown.Bind([hub] {
        if (hub) hub->OnLeftButtonDown();
    });
    left->onPointerUp.Bind([hub] {
        if (hub) hub->OnLeftButtonUp();
    });
    auto* right = hud->rightButton->GetComponent<engine::Button>();
    right->onPointerDown.Bind([hub] {
        if (hub) hub->OnRightButtonDown();
    });
    right->onPointerUp.Bind([hub] {
        if (hub) hub->OnRightButtonUp();
    });
    return hud;
}

namespace {

// A counter blinks once when its task is counted, then rests.
engine::AnimatorControllerPtr CounterAnimations() {
    // Built at the first call and kept in a static, so the counters share one controller. A change
    // made to it through one counter would show in the others.
    static const auto controller = [] {
        auto made = std::make_shared<engine::AnimatorController>();
        made->name = "TaskCounter";
        engine::AnimatorState blink{"Blink", 0.4f};
        engine::AnimatorStateTransition rest{"Idle"};
        // The transition has no condition: it is taken when the blink has run its 0.4 seconds.
        rest.hasExitTime = true;
        blink.transitions = {rest};
        // The default state is named explicitly, so a counter starts at rest and not in the blink.
        made->layers.push_back({"Base Layer", {{"Idle", 1.0f}, blink}, "Idle"});
        return engine::AnimatorControllerPtr(made);
    }();
    return controller;
}

// A task line comes in, stays to be read, and at the end of each stay asks for the next one.
engine::AnimatorControllerPtr TaskLineAnimations() {
    static const auto controller = [] {
        auto made = std::make_shared<engine::AnimatorController>();
        made->name = "TaskLine";
        // The line shows for 0.5 seconds and then stays for 4, so the first request for another
        // task comes about 4.5 seconds after it appears.
        engine::AnimatorState show{"TextTaskNew_Show", 0.5f};
        engine::AnimatorStateTransition shown{"TextTask_Stay"};
        shown.hasExitTime = true;
        show.transitions = {shown};
        engine::AnimatorState stay{"TextTask_Stay", 4.0f};
        engine::AnimationEvent nextTask;
        // Normalized time runs from 0 to 1 over the state, so 1 puts the event at the very end of
        // the stay.
        nextTask.normalizedTime = 1.0f;
        // The function is given as a string, so the compiler does not check it. It has to match
        // the receiving method's name exactly.
        nextTask.functionName = "OnTriggerOn";
        stay.events = {nextTask};
        made->layers.push_back({"Base Layer", {show, stay}, "TextTaskNew_Show"});
        return engine::AnimatorControllerPtr(made);
    }();
    return controller;
}

BuildingsCounterWidget* TaskCounter(int slot, engine::GameObject* parent) {
    engine::GameObject* object = UiObject(("Counter" + std::to_string(slot)).c_str(), parent);
    // Slots lie 130 apart and are 120 wide, which leaves a gap of 10. Slot 0 is centred at -260,
    // slot 1 at -130 and slot 2 at 0.
    PlaceUi(object, -260.0f + 130.0f * static_cast<float>(slot), 0, 120, 70);
    auto* counter = object->AddComponent<BuildingsCounterWidget>();
    counter->imgTask = UiObject("Icon", object)->AddComponent<engine::Image>();
    PlaceUi(counter->imgTask->gameObject(), -35, 0, 50, 50);
    counter->raizedCounter = UiText("Count", object, "0/0");
    PlaceUi(counter->raizedCounter->gameObject(), 25, 0, 70, 40);
    counter->imgStar = UiImage("Star", object, "IcoTaskStar");
    PlaceUi(counter->imgStar.get(), 45, 30, 30, 30);
    // The widget keeps the animator so that it can start the blink itself.
    counter->anim = object->AddComponent<engine::Animator>();
    counter->anim->SetController(CounterAnimations());
    return counter;
}

// One icon per task type, named after it; an empty slot has none.
std::vector<engine::SpritePtr> TaskIcons() {
    // The list is indexed by the task type's number. The loop starts at 1, so entry 0 stays null,
    // and code that looks up an icon must allow for that.
    std::vector<engine::SpritePtr> icons(kLevelTaskTypeCount);
    for (int32_t type = 1; type < kLevelTaskTypeCount; ++type) {
        icons[type] = std::make_shared<const engine::Sprite>(
            engine::Sprite{std::string("IcoTask") + ToString(static_cast<LevelTaskType>(type))});
    }
    return icons;
}

}  // namespace

UILevelTaskText* BuildTaskDisplay(engine::GameObject* safeArea) {
    engine::GameObject* object = UiObject("TaskDisplay", safeArea);
    StretchUi(object);
    auto* display = object->AddComponent<UILevelTaskText>();
    display->txt = UiText("Headline", object);
    PlaceUi(display->txt->gameObject(), 0, 150, 800, 80);
    engine::GameObject* counters = UiObject("Counters", object);
    PlaceUi(counters, 0, 390, 660, 80);
    // The slots are appended in order, so a counter's index in the list equals its slot number.
    for (int slot = 0; slot < kStarSlots; ++slot) display->counters.push_back(TaskCounter(slot, counters));
    display->taskImages = TaskIcons();

    // The text, the animator and the trigger share this one object, so the animation's event is
    // raised where the trigger component sits. The trigger then reaches the display through its
    // levelTaskUI reference.
    engine::GameObject* line = UiObject("TaskLine", object);
    PlaceUi(line, 0, 300, 900, 60);
    display->tasksText = line->AddComponent<engine::Text>();
    line->AddComponent<engine::Animator>()->SetController(TaskLineAnimations());
    line->AddComponent<UITextTaskTrigger>()->levelTaskUI = display;
    return display;
}

}  // namespace Marnivo
