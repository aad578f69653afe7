/*
 * Builds the map's monster screen, with one button per roster entry, and the button that opens it.
 * A click passes the entry's roster index to the screen, so the buttons must keep the order of the
 * content. The handlers hold Refs and do nothing once their target is gone.
 */
#include <string>

#include "content/MenuMap.h"
#include "content/UiObject.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ui/hud/UIMessage.h"
#include "game/ui/windows/UIMapScreen.h"
#include "game/ui/windows/UIMonsterScreen.h"

namespace Marnivo {

void BuildMonsterScreen(MenuMap& map) {
    auto* screen = UiBackedWindow<UIMonsterScreen>("MonsterScreen", map.windows);
    engine::GameObject* object = screen->gameObject();
    const engine::Ref<UIMonsterScreen> ref(screen);

    const auto& monsters = map.content.monsters;
    for (int i = 0; i < static_cast<int>(monsters.size()); ++i) {
        engine::Button* button = UiButton(("Monster" + std::to_string(i)).c_str(), object, monsters[i].name);
        // Centres the row on the screen, 400 apart: three monsters stand at -400, 0 and 400, and
        // four at -600, -200, 200 and 600. The float division keeps the half step for even counts.
        PlaceUi(button->gameObject(), 400.0f * (i - (static_cast<float>(monsters.size()) - 1) / 2), 0, 300,
                400);
        PlaceUi(UiImage("ImageLock", button->gameObject(), "IcoLock"), 0, 0, 120, 120);
        button->onClick.Bind([ref, i] {
            if (ref) ref->OnButtonClick(i);
        });
        screen->buttons.push_back(button);
    }

    const engine::Ref<engine::GameObject> shown(object);
    engine::Button* back = UiButton("ButtonBack", object, "Back");
    PlaceUi(back->gameObject(), 800, 450, 140, 80);
    back->onClick.Bind([shown] {
        if (shown) shown->SetActive(false);
    });
    engine::Button* open = UiButton("MonstersButton", map.buttons, "Monsters");
    PlaceUi(open->gameObject(), -840, -470, 200, 80);
    open->onClick.Bind([shown] {
        if (shown) shown->SetActive(true);
    });
    // The map's screen must be set before this call, while its message widget may be absent.
    if (map.screen->uiMessage) map.screen->uiMessage->GUIMonsterScreen = object;
}

}  // namespace Marnivo
