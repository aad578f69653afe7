/*
 * Recognises the root object, or a copy of it, by its GameManager component.
 */
#include "game/core/SingleInstance.h"

#include "game/core/GameManager.h"

namespace Marnivo {

bool CarriesGameManager(const engine::Component& component) {
    return component.GetComponent<GameManager>() != nullptr;
}

}  // namespace Marnivo
