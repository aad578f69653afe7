#pragma once

#include <map>
#include <string>

#include "content/CityParameters.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Marnivo {

// The shared mesh and materials of one city, made once per build: every look of a kind shares them
// until a component asks for its own copy.
class CityLooks {
public:
    CityLooks();

    const engine::MeshPtr& box() const { return box_; }
    engine::MaterialPtr Plain(const std::string& name, const engine::Color& color);
    // Lit windows: the day switches their glow off.
    engine::MaterialPtr Windows(const BuildingKind& kind);

    // The box mesh with a material, on the object itself.
    void Dress(engine::GameObject& object, const engine::MaterialPtr& material) const;
    // A child showing a box of `size` standing at `base` on its parent's ground.
    engine::GameObject* Box(engine::GameObject* parent, std::string name, const engine::Vector3& size,
                            const engine::MaterialPtr& material, float base = 0) const;

private:
    engine::MeshPtr box_;
    std::map<std::string, engine::MaterialPtr> materials_;
};

}  // namespace Marnivo
