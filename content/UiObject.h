#pragma once

namespace engine {
class GameObject;
}

namespace Marnivo {

// An interface object: a scene object with its rectangle.
engine::GameObject* UiObject(const char* name, engine::GameObject* parent);

}  // namespace Marnivo
