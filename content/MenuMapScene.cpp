/*
 * Assembles the map scene in layers, map, settings panel and windows, and lets the builder of each
 * menu part fill them through one shared MenuMap. Links that cross from one part to another are
 * made at the end, once the windows on both sides exist.
 */
#include "content/MenuMap.h"
#include "content/SceneBuilders.h"
#include "content/SettingsPanel.h"
#include "content/UiObject.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/services/ShowADBanner.h"
#include "game/ui/windows/UIMapScreen.h"
#include "game/ui/windows/UIWindowLocked.h"
#include "game/ui/windows/UIWindowPlay.h"

namespace Marnivo {

namespace {

// The windows that run out of currency lead to the one no-currency window, whoever built it.
void ConnectNoCoinsWindow(const UIMapScreen& screen) {
    // Either window may be absent, and is then skipped.
    if (screen.windowPlay) screen.windowPlay->windowNoCoins = screen.windowNoCoins;
    if (screen.windowLocked) screen.windowLocked->windowNoCoins = screen.windowNoCoins;
}

}  // namespace

void BuildMapScene(const GameContent& content) {
    engine::GameObject* object = UiObject("MapScreen", nullptr);
    StretchUi(object);
    MenuMap map{content, object->AddComponent<UIMapScreen>()};
    map.buttons = UiObject("Map", object);
    StretchUi(map.buttons);
    engine::GameObject* settings = BuildSettingsPanel(object);  // over the map, under the windows
    map.windows = UiObject("Windows", object);
    StretchUi(map.windows);

    BuildLevelSelection(map);
    BuildMonsterScreen(map);
    BuildDailyReward(map);
    BuildMenuWidgets(map);
    // Last of the builders, so its windows lie over those of the others.
    BuildMenuShops(map);

    const engine::Ref<UIMapScreen> screen(map.screen);
    engine::Button* reset = UiButton("ResetButton", settings, "Reset progress");
    PlaceUi(reset->gameObject(), 0, -300, 320, 80);
    reset->onClick.Bind([screen] {
        if (screen) screen->ResetProgress();
    });
    // Has to follow BuildMenuShops, which sets windowNoCoins; any earlier, the windows would copy
    // a pointer not yet set.
    ConnectNoCoinsWindow(*map.screen);
    engine::GameObject::Create("Banner")->AddComponent<ShowADBanner>();
}

}  // namespace Marnivo
