#pragma once

#include "content/GameContent.h"

namespace engine {
class GameObject;
}

namespace Marnivo {

// The root object of every scene: the game manager and the run-wide managers, filled from the content.
// Call inside a build (a scene builder or a prefab), so that it is whole before anything wakes.
engine::GameObject* BuildRootObject(const GameContent& content);

}  // namespace Marnivo
