#include "content/UiObject.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Marnivo {

engine::GameObject* UiObject(const char* name, engine::GameObject* parent) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->AddComponent<engine::RectTransform>();
    return object;
}

}  // namespace Marnivo
