/*
 * Builds the daily gift part of the map menu: a window with a row of day tiles and a collect
 * button, the button that opens it, and a lock with a cooldown text over that button.
 * BuildDailyReward makes the window first, because the open button's handler needs a ref to it.
 * The parts are then handed to the screen and to a DailyRewardController. The map must arrive with
 * its screen, windows and buttons set, as they are used here without a test.
 */
#include <string>

#include "content/MenuMap.h"
#include "content/UiObject.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/windows/DailyRewardController.h"
#include "game/ui/windows/UIDailyReward.h"
#include "game/ui/windows/UIDailyRewardWidget.h"
#include "game/ui/windows/UIMapScreen.h"

namespace Marnivo {

namespace {

constexpr int kLadderDays = 7;

UIDailyRewardWidget* DayTile(engine::GameObject* container, int day) {
    engine::GameObject* object = UiObject(("Day" + std::to_string(day + 1)).c_str(), container);
    // Days count from 0, object names from 1. Tiles 200 wide stand 230 apart, leaving gaps of 30:
    // day 0 at -690, day 3 at 0 and day 6 at 690, so the row is centred for seven days only.
    PlaceUi(object, -690.0f + 230.0f * day, 50, 200, 260);
    auto* tile = object->AddComponent<UIDailyRewardWidget>();
    tile->day = day;
    tile->frame_ac = UiImage("FrameCurrent", object, "DailyFrameCurrent");
    StretchUi(tile->frame_ac.get());
    tile->frame_in = UiImage("FrameOther", object, "DailyFrameOther");
    StretchUi(tile->frame_in.get());
    tile->dayText = UiText("DayText", object);
    PlaceUi(tile->dayText->gameObject(), 0, 90, 180, 50);
    tile->valueText = UiText("ValueText", object);
    PlaceUi(tile->valueText->gameObject(), 0, -60, 180, 50);
    tile->checkMark = UiImage("CheckMark", object, "IcoCheckMark");
    PlaceUi(tile->checkMark.get(), 0, -60, 80, 80);
    return tile;
}

UIDailyReward* DailyWindow(const MenuMap& map) {
    auto* window = UiBackedWindow<UIDailyReward>("WindowDaily", map.windows);
    engine::GameObject* object = window->gameObject();
    const engine::Ref<UIDailyReward> ref(window);
    window->_uiMapScreen = map.screen;
    PlaceUi(UiText("Title", object, "Daily gift")->gameObject(), 0, 330, 800, 80);
    engine::GameObject* tiles = UiObject("Rewards", object);
    StretchUi(tiles);
    window->rewardsContainer = tiles;
    for (int day = 0; day < kLadderDays; ++day) DayTile(tiles, day);
    window->collectButton =
        UiWindowButton("ButtonCollect", object, "Collect", ref, [ref] { ref->OnCollectPressed(); });
    PlaceUi(window->collectButton->gameObject(), 0, -300, 300, 100);
    PlaceUi(UiCloseButton(window, "Close")->gameObject(), 800, 450, 140, 80);
    return window;
}

}  // namespace

void BuildDailyReward(MenuMap& map) {
    UIDailyReward* window = DailyWindow(map);

    engine::Button* open = UiButton("DailyButton", map.buttons, "Daily gift");
    PlaceUi(open->gameObject(), -250, 470, 200, 80);
    const engine::Ref<UIDailyReward> windowRef(window);
    open->onClick.Bind([windowRef] {
        if (windowRef) windowRef->Show();
    });
    engine::GameObject* exclamation = UiImage("DailyExclamation", open->gameObject(), "IcoExclamation");
    PlaceUi(exclamation, 90, 30, 40, 40);
    // Hidden at first; the screen gets the reference through which it can be shown.
    exclamation->SetActive(false);
    map.screen->dailyExclamation = exclamation;

    // The lock lies over the button, after it, so that it takes the touches while no gift is due.
    engine::GameObject* lock = UiImage("DailyLock", map.buttons, "IcoLock");
    PlaceUi(lock, -250, 470, 200, 80);
    engine::Text* cooldown = UiText("Cooldown", lock);
    StretchUi(cooldown->gameObject());

    // The controller sits on the screen's object, not on the lock it is given, so hiding the lock
    // does not take the controller with it.
    auto* controller = map.screen->gameObject()->AddComponent<DailyRewardController>();
    controller->_uiMapScreen = map.screen;
    controller->lockImage = lock;
    controller->cooldownText = cooldown;
}

}  // namespace Marnivo
