#pragma once

namespace engine {
class GameObject;
}

namespace Marnivo {

class UIShopScreen;
class UIWindowNoCoins;

// Fills a shop window, on the map or in a level: its tab bar (tab 0 the rage bundles, tab 1 where
// rads come from) and its close button. The caller wires windowInfo.
void BuildShopWindow(UIShopScreen& shop);

// The not-enough-currency window on `parent`, leading to `shop`, which opens it.
UIWindowNoCoins* BuildNoCoinsWindow(engine::GameObject* parent, UIShopScreen& shop);

}  // namespace Marnivo
