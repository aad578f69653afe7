/*
 * Keeps the tree of objects: the links between parent and children, the components an object owns,
 * and the active flag and scene id it takes from its parent. A change is first carried down
 * through the children and only then reported to the current world, which so finds the new state
 * in place. Paths are looked up through the children, names and tags by a scan of the world's
 * objects.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace engine {

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return World::Current().CreateGameObject(std::move(name), parent);
}

namespace {

// Room for the usual few entries in the first allocation: a list of three takes no more heap than one.
constexpr size_t kUsualChildren = 3;
// The Transform and three more, as a physical piece has: a collider, a body and its script.
constexpr size_t kUsualComponents = 4;

}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    transform_.gameObject_ = this;
    transform_.transform_ = &transform_;
    components_.reserve(kUsualComponents);
    components_.emplace_back(&transform_);
}

// Runs before the members are destroyed, so the list lets go of the Transform in time and does not
// delete it.
GameObject::~GameObject() {
    (void)components_.front().release();  // the Transform, a member: the list only names it
}

void GameObject::Attach(std::unique_ptr<Component> component, uint8_t frameHooks) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    raw->transform_ = &transform_;
    // The hook bits are set before the world hears of the component below.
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

void GameObject::SetSceneBelow(int sceneId) {
    sceneId_ = sceneId;
    for (GameObject* child : children_) child->SetSceneBelow(sceneId);
}

void GameObject::RefreshActiveInHierarchy() {
    // Reads the parent's cached flag, so the walk must go from the top down. An object with
    // activeSelf_ true under an inactive parent gets false, and so does everything below it.
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    for (GameObject* child : children_) child->RefreshActiveInHierarchy();
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == this) return;  // would make a loop
    }
    // A new object placed under its parent (the usual case while building) keeps no world pose to restore.
    Vector3 worldPosition{};
    Quaternion worldRotation{};
    if (worldPositionStays) {
        // Read while the old parent is still linked, and put back once the new one is.
        worldPosition = transform_.position();
        worldRotation = transform_.rotation();
    }
    if (parent_) {
        // Called while parent_ still names the old parent; the links change only after it.
        transform_.LeavingParent();
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    // With a null parent the object becomes a root and keeps the scene id it had.
    if (parent_) {
        if (parent_->children_.empty()) parent_->children_.reserve(kUsualChildren);
        parent_->children_.push_back(this);
        // A child lives and dies with its parent's scene.
        SetSceneBelow(parent_->sceneId_);
    }
    transform_.ParentChanged();
    if (worldPositionStays) {
        transform_.SetPosition(worldPosition);
        transform_.SetRotation(worldRotation);
    }
    const bool wasActive = activeInHierarchy_;
    RefreshActiveInHierarchy();
    // Told only if the flag flipped, as when an active object moves under an inactive parent.
    if (wasActive != activeInHierarchy_) World::Current().OnParentChanged(*this);
}

GameObject* GameObject::root() {
    GameObject* top = this;
    while (top->parent_) top = top->parent_;
    return top;
}

// Takes one name per level, and the first child that matches wins, active or not. For "a/b" the
// first pass finds child "a" and leaves "b", and the second looks for "b" among the children of
// "a". An empty path gives null, not the object itself.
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
        // Inactive objects are passed over; among several of the same name, the first in the
        // world's list is returned.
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
