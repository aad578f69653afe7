/*
 * Gives a renderer private copies of its materials, using own_ to remember which slots already
 * hold one.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace engine {

const std::vector<MaterialPtr>& Renderer::materials() {
    for (MaterialPtr& slot : sharedMaterials) {
        // own_ still holds the previous call's copies here, so a slot already copied is left
        // alone; one asset in two new slots becomes two separate copies.
        if (slot && std::find(own_.begin(), own_.end(), slot) == own_.end())
            slot = std::make_shared<Material>(*slot);
    }
    own_ = sharedMaterials;
    return sharedMaterials;
}

MaterialPtr Renderer::material() {
    const std::vector<MaterialPtr>& own = materials();
    if (own.empty() || !own.front()) {
        Debug::LogWarning("Renderer on '" + name() + "' has no material");
        return nullptr;
    }
    return own.front();
}

}  // namespace engine
