#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace engine {

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return World::Current().CreateGameObject(std::move(name), parent);
}

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component, uint8_t frameHooks) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    raw->transform_ = transform_;
    if (raw->hasLifecycle()) static_cast<Behaviour*>(raw)->frameHooks_ = frameHooks;
    components_.push_back(std::move(component));
    World::Current().OnComponentAttached(*raw);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    World::Current().OnActiveChanged(*this);
}

void GameObject::RefreshActiveInHierarchy() {
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    for (GameObject* child : children_) child->RefreshActiveInHierarchy();
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == this) return;  // would make a loop
    }
    const Vector3 worldPosition = transform_->position();
    const Quaternion worldRotation = transform_->rotation();
    if (parent_) {
        transform_->LeavingParent();
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        // A child lives and dies with its parent's scene.
        std::vector<GameObject*> stack{this};
        while (!stack.empty()) {
            GameObject* current = stack.back();
            stack.pop_back();
            current->sceneId_ = parent_->sceneId_;
            for (GameObject* child : current->children_) stack.push_back(child);
        }
    }
    transform_->ParentChanged();
    if (worldPositionStays) {
        transform_->SetPosition(worldPosition);
        transform_->SetRotation(worldRotation);
    }
    const bool wasActive = activeInHierarchy_;
    RefreshActiveInHierarchy();
    if (wasActive != activeInHierarchy_) World::Current().OnParentChanged(*this);
}

GameObject* GameObject::root() {
    GameObject* top = this;
    while (top->parent_) top = top->parent_;
    return top;
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* child : current->children_) {
            if (child->name_ == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<GameObject*>(current);
}

GameObject* GameObject::Find(std::string_view name) {
    for (const auto& object : World::Current().objects()) {
        if (object->activeInHierarchy() && object->name_ == name) return object.get();
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    for (const auto& object : World::Current().objects()) {
        if (object->activeInHierarchy() && object->tag_ == tag) found.push_back(object.get());
    }
    return found;
}

}  // namespace engine
