/*
 * Looks the main camera up by tag on every call, passing over tagged objects without a Camera.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"

namespace engine {

Camera* Camera::main() {
    for (GameObject* object : GameObject::FindGameObjectsWithTag("MainCamera")) {
        if (Camera* camera = object->GetComponent<Camera>()) return camera;
    }
    return nullptr;
}

}  // namespace engine
