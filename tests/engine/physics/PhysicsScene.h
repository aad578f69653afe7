/*
 * Gives the physics tests ready-made objects and two behaviours to drive and observe them. The
 * builders create an object, place it in world space, add its collider and, for balls and walkers,
 * a Rigidbody, then return it for the test to add to. A Walker moves its object in every fixed
 * step, and a ContactLog collects what the contact callbacks report.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace physics_scene {

// Writes down every contact and trigger event it hears, naming the other side's object.
class ContactLog : public engine::Behaviour {
public:
    // In order of arrival, collisions and triggers mixed. Nothing here empties it.
    std::vector<std::string> events;
    // Keeps the full details of collision enters only, in the same order as they appear in
    // `events`.
    std::vector<engine::Collision> enters;

    void OnCollisionEnter(const engine::Collision& collision) override {
        events.push_back("CollisionEnter " + collision.gameObject->name());
        enters.push_back(collision);
    }
    void OnCollisionExit(const engine::Collision& collision) override {
        events.push_back("CollisionExit " + collision.gameObject->name());
    }
    void OnTriggerEnter(engine::Collider& other) override {
        // Names the object that carries the collider, so a sensor on a child appears under its own
        // name.
        events.push_back("TriggerEnter " + other.name());
    }
    void OnTriggerExit(engine::Collider& other) override { events.push_back("TriggerExit " + other.name()); }
};

// Moves its object by code every physics step, as a walking monster's controller does.
class Walker : public engine::Behaviour {
public:
    engine::Vector3 velocity{0, 0, 0};
    // Shifts the Transform and leaves the body's velocity alone, so a blocked walker is moved in
    // again at each step: 2 m/s over 0.02 s is 0.04 m.
    void FixedUpdate() override { transform()->Translate(velocity * engine::Time::deltaTime()); }
};

inline engine::GameObject* MakeBox(const std::string& name, const engine::Vector3& position,
                                   const engine::Vector3& size, engine::GameObject* parent = nullptr) {
    // The position is set in world space, so it means the same with a parent. Without a Rigidbody
    // the box stands still until a caller adds one.
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetPosition(position);
    object->AddComponent<engine::BoxCollider>()->SetSize(size);
    return object;
}

// A dynamic ball under gravity.
inline engine::GameObject* MakeBall(const std::string& name, const engine::Vector3& position, float radius) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform()->SetPosition(position);
    object->AddComponent<engine::SphereCollider>()->SetRadius(radius);
    object->AddComponent<engine::Rigidbody>();
    return object;
}

// An upright dynamic capsule (radius 0.5, height 2) without gravity or turning, walked by code.
inline engine::GameObject* MakeWalker(const std::string& name, const engine::Vector3& position,
                                      const engine::Vector3& velocity) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform()->SetPosition(position);
    // Keeps the default size, which tests rely on in their own distances.
    object->AddComponent<engine::CapsuleCollider>();
    auto* body = object->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->FreezeRotation(true, true, true);
    object->AddComponent<Walker>()->velocity = velocity;
    return object;
}

}  // namespace physics_scene
