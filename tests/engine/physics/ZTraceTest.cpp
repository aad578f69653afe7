/*
 * Lets a body with a capsule overlap a kinematic trigger sphere, moves it away and back by setting
 * its transform, and prints both x positions to stderr; the output is the result, as nothing is
 * asserted.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "engine/physics/Rigidbody.h"
#include "PhysicsScene.h"
#include "support/TestWorld.h"
using namespace engine;
TEST(PhysicsTrace, Bonus) {
    testing_support::TestWorld world;
    GameObject* monster = GameObject::Create("Vorgan");
    monster->AddComponent<CapsuleCollider>();
    auto* body = monster->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->FreezeRotation(true, true, true);
    world.Run(0.2);
    GameObject* bonus = GameObject::Create("bonus");
    bonus->transform()->SetPosition({0.3f, 0, 0});
    auto* kb = bonus->AddComponent<Rigidbody>(); kb->SetKinematic(true); kb->SetUseGravity(false);
    // The radius equals the 0.3 offset, so the sphere reaches the monster's centre and the two
    // overlap from the start.
    auto* s = bonus->AddComponent<SphereCollider>(); s->SetTrigger(true); s->SetRadius(0.3f);
    world.Run(1);
    fprintf(stderr, "away\n");
    monster->transform()->SetPosition({10, 0, 0});
    world.Run(0.2);
    fprintf(stderr, "back\n");
    monster->transform()->SetPosition({0, 0, 0});
    world.Run(0.1);
    fprintf(stderr, "monster %f bonus %f\n", monster->transform()->position().x, bonus->transform()->position().x);
}
