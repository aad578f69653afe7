/*
 * Finds its Image on waking, then takes the sprite for its place from the game manager on enabling
 * and again at start.
 */
#include "game/ui/windows/UIImageChanger.h"

#include <string>

#include "engine/core/Debug.h"
#include "game/core/GameManager.h"

namespace Marnivo {

void UIImageChanger::Awake() {
    image = GetComponent<engine::Image>();
    if (!image) engine::Debug::LogWarning(std::string("No Image found for place ") + ToString(place));
}

void UIImageChanger::OnEnable() {
    ShowMonsterPicture();
}

void UIImageChanger::Start() {
    // Fills the picture if the game manager was not yet set at enabling.
    ShowMonsterPicture();
}

void UIImageChanger::ShowMonsterPicture() {
    if (GameManager::gm && image) image->sprite = GameManager::gm->GetSprite(place);
}

}  // namespace Marnivo
