#pragma once

#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

// A piece attached to a GameObject. Plain components (Transform, audio sources, ...) have no
// lifecycle; Behaviour adds one.
class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const { return transform_; }
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    // The same lookups as on the owning GameObject (defined in GameObject.h).
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Colliders and Rigidbodies (set by their constructors): physics picks its own out of a moved
    // object's components without a type test for each of them.
    bool physical() const { return physical_; }
    // Behaviours (set by its constructor): the world tells them from plain components, for every
    // component it creates or destroys, without a type test.
    bool hasLifecycle() const { return hasLifecycle_; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // its object's, which a component never leaves

protected:
    // The flags come last: a derived class's first small fields fill the room after them.
    bool physical_ = false;
    bool hasLifecycle_ = false;

private:
    bool destroyQueued_ = false;
};

// The component as a T, or null. For a final class one type comparison does, where a failed
// dynamic_cast walks the whole chain of bases; most lookups fail on most of an object's components.
// The game links into one program with no libraries of its own loaded at run time, so each class has
// one type_info object and comparing addresses is enough (type_info's == compares names as strings).
template <class T>
T* ComponentCast(Component* component) {
    if constexpr (std::is_final_v<T>)
        return &typeid(*component) == &typeid(T) ? static_cast<T*>(component) : nullptr;
    else
        return dynamic_cast<T*>(component);
}

}  // namespace engine
