/*
 * Makes live objects from prefabs. Both Instantiate overloads end in Copy, which creates the root,
 * lets the recipe fill it and then places it, all inside one build scope.
 */
#include "engine/core/Prefab.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

// Copies of a prefab share this one const recipe.
Prefab::Prefab(std::string name, Recipe recipe)
    : name_(std::move(name)), recipe_(std::make_shared<const Recipe>(std::move(recipe))) {}

void Prefab::Build(GameObject& root) const {
    if (recipe_) (*recipe_)(root);
}

namespace {

// Placed before it wakes, so its Awake sees where it stands.
GameObject* Copy(const Prefab& prefab, GameObject* parent, const Vector3* position,
                 const Quaternion* rotation) {
    if (!prefab) {
        Debug::LogError("The object you want to instantiate is null.");
        return nullptr;
    }
    World& world = World::Current();
    // Must open before the root is created and last until the return; a narrower scope would end
    // before the placement below.
    World::BuildScope scope(world);
    GameObject* root = world.CreateGameObject(prefab.name() + "(Clone)", parent);
    prefab.Build(*root);
    // Set after Build, so a given position replaces the recipe's own, and null keeps it.
    if (position) root->transform()->SetPosition(*position);
    if (rotation) root->transform()->SetRotation(*rotation);
    return root;
}

}  // namespace

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        GameObject* parent) {
    return Copy(prefab, parent, &position, &rotation);
}

GameObject* Instantiate(const Prefab& prefab, GameObject* parent) {
    return Copy(prefab, parent, nullptr, nullptr);
}

}  // namespace engine
