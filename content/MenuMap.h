#pragma once

#include "content/GameContent.h"

namespace engine {
class GameObject;
}

namespace Marnivo {

class UIMapScreen;

// The map scene while it is being built. Each screen of the menus puts its buttons on `buttons` (the
// map itself) and its windows on `windows`, which lie over the map in the order they are built, and
// fills the fields of `screen` that it owns.
struct MenuMap {
    const GameContent& content;
    UIMapScreen* screen = nullptr;
    engine::GameObject* buttons = nullptr;
    engine::GameObject* windows = nullptr;
};

// The currency and star totals, one button per level of the catalogue, the play and locked-level
// windows they open, and the map's notices: the info label, the message box and the rate-us prompt.
void BuildLevelSelection(MenuMap& map);

// The choice of monster, opened from a button on the map and from the new-monster message.
void BuildMonsterScreen(MenuMap& map);

// The daily gift: its button on the map with the lock and countdown over it, and its window.
void BuildDailyReward(MenuMap& map);

// The sound switch, the hidden cheat spot, the coming-soon button and the monster's picture.
void BuildMenuWidgets(MenuMap& map);

// The upgrade window with its rows, the shop and the not-enough-currency window, and the map's
// buttons that open them with their marks for an affordable upgrade.
void BuildMenuShops(MenuMap& map);

}  // namespace Marnivo
