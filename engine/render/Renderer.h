#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// Draws an object with its materials. Headless, a renderer is its values.
class Renderer : public Component {
public:
    bool enabled = true;
    std::vector<MaterialPtr> sharedMaterials;  // the assets, possibly shared with other objects

    // The object's own copies, made on first call (sharedMaterials then refers to them), so changes
    // reach no other object. A material set in sharedMaterials later gets its own copy on the next call.
    const std::vector<MaterialPtr>& materials();
    // The first own copy; null, with a warning, when there is no material.
    MaterialPtr material();

protected:
    Renderer() = default;

private:
    std::vector<MaterialPtr> own_;
};

}  // namespace engine
