#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// A recipe for a thing the game copies (bullets, bonuses, enemies, ...): it fills a fresh root object
// with components and children. Content supplies every template as one.
class Prefab {
public:
    using Recipe = std::function<void(GameObject& root)>;

    Prefab() = default;
    Prefab(std::string name, Recipe recipe);

    const std::string& name() const { return name_; }
    explicit operator bool() const { return recipe_ != nullptr; }
    void Build(GameObject& root) const;

private:
    std::string name_;
    std::shared_ptr<const Recipe> recipe_;
};

// A fresh copy, whole before any of its components wakes. Null (with an error) for an empty prefab.
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        GameObject* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);

}  // namespace engine
