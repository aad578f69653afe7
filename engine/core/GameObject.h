#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Behaviour;
class World;

// A named, tagged object of the world with a transform, components, a parent and children.
class GameObject final : public Object {
public:
    // Creates an object in the current runtime's world (in the scene being built or the active one).
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* transform() const { return const_cast<Transform*>(&transform_); }
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    GameObject* root();
    // A descendant by name, or by a path of names separated by '/'.
    GameObject* FindChild(std::string_view path) const;
    int sceneId() const { return sceneId_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component), FrameHooksOf<T>());
        return raw;
    }

    // The frame passes a component's class takes part in: those whose hook it (or a base below
    // Behaviour) defines. A class with none costs nothing per frame.
    enum FrameHook : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };
    template <class T>
    static constexpr uint8_t FrameHooksOf() {
        if constexpr (std::is_base_of_v<Behaviour, T>) {
            using Inherited = void (Behaviour::*)();
            return (std::is_same_v<decltype(&T::FixedUpdate), Inherited> ? 0 : kFixedUpdate) |
                   (std::is_same_v<decltype(&T::Update), Inherited> ? 0 : kUpdate) |
                   (std::is_same_v<decltype(&T::LateUpdate), Inherited> ? 0 : kLateUpdate);
        } else {
            return 0;
        }
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* match = ComponentCast<T>(component.get())) return match;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (auto* match = ComponentCast<T>(component.get())) found.push_back(match);
        }
        return found;
    }

    // Self first, then descendants depth-first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (GameObject* child : children_) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    // Self first, then each parent up to the root.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* object = this; object; object = object->parent_) {
            if (T* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Active objects of every loaded scene.
    static GameObject* Find(std::string_view name);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class World;
    explicit GameObject(std::string name);

    void Attach(std::unique_ptr<Component> component, uint8_t frameHooks = 0);
    void RefreshActiveInHierarchy();
    void SetSceneBelow(int sceneId);

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& component : components_) {
            if (auto* match = ComponentCast<T>(component.get())) found.push_back(match);
        }
        for (GameObject* child : children_) child->CollectInChildren(found, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyQueued_ = false;
    int sceneId_ = 0;
    size_t worldIndex_ = 0;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    // The first entry is transform_, which lives in the object itself and is not owned through the list.
    std::vector<std::unique_ptr<Component>> components_;
    // Declared after the list, so it goes before the other components, as it always has: the order in
    // which handles are freed is the order in which the next objects get them.
    Transform transform_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
