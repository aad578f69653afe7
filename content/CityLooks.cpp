/*
 * Gives city objects their looks from one box mesh and materials cached by name: a material from
 * Plain or Windows goes to Dress, or to Box, which makes a scaled child object and dresses it.
 */
#include "content/CityLooks.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Marnivo {

namespace {

// A unit cube about its centre; the texture's first atlas row (an eighth of it) covers every face.
engine::MeshPtr UnitBox() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Box";
    // The corner's bits pick the signs of x, y and z: corner 5 is (0.5, -0.5, 0.5).
    for (int corner = 0; corner < 8; ++corner) {
        const float x = corner & 1 ? 0.5f : -0.5f;
        const float y = corner & 2 ? 0.5f : -0.5f;
        const float z = corner & 4 ? 0.5f : -0.5f;
        mesh->vertices.push_back({x, y, z});
        mesh->uv.push_back({x + 0.5f, (y + 0.5f) * 0.125f});
    }
    return mesh;
}

}  // namespace

CityLooks::CityLooks() : box_(UnitBox()) {}

engine::MaterialPtr CityLooks::Plain(const std::string& name, const engine::Color& color) {
    // A new name adds an empty entry, filled through this reference; for a known name the colour
    // argument is ignored.
    engine::MaterialPtr& material = materials_[name];
    if (!material) {
        material = std::make_shared<engine::Material>(name);
        material->SetColor("_Color", color);
    }
    return material;
}

engine::MaterialPtr CityLooks::Windows(const BuildingKind& kind) {
    engine::MaterialPtr material = Plain("Building " + kind.name, kind.color);
    // Set on the cached material itself, so every object sharing it glows alike.
    material->SetColor("_EmissionColor", kind.emissionColor);
    material->SetFloat("_EmissionStrength", 1);
    return material;
}

void CityLooks::Dress(engine::GameObject& object, const engine::MaterialPtr& material) const {
    object.AddComponent<engine::MeshFilter>()->sharedMesh = box_;
    object.AddComponent<engine::MeshRenderer>()->sharedMaterials = {material};
}

engine::GameObject* CityLooks::Box(engine::GameObject* parent, std::string name, const engine::Vector3& size,
                                   const engine::MaterialPtr& material, float base) const {
    engine::GameObject* look = engine::GameObject::Create(std::move(name), parent);
    // The mesh is centred on its origin, so it is raised by half its height: base 2 and height 3
    // span 2 to 5.
    look->transform()->SetLocalPosition({0, base + size.y / 2, 0});
    look->transform()->SetLocalScale(size);
    Dress(*look, material);
    return look;
}

}  // namespace Marnivo
