/*
 * Steps a small physics world to check that a piece of debris is removed two seconds after it
 * first touches ground tagged Terrain, and that a piece on ground with another tag stays. Two like
 * pieces fall onto separate slabs; a recording behaviour on the first supplies the landing time
 * from which the removal is measured. Both pieces are watched through Ref handles, which read
 * false once the object is gone.
 */
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/city/BrickColliderScript.h"
#include "support/TestWorld.h"

using namespace Marnivo;

namespace {

// Notes the game time of the first contact of its object.
class FirstTouch : public engine::Behaviour {
public:
    // Negative means no contact yet; both the guard below and the waiting loop of the test rely on
    // it.
    double time = -1;
    void OnCollisionEnter(const engine::Collision&) override {
        if (time < 0) time = engine::Time::timeAsDouble();
    }
};

engine::GameObject* MakeGround(const char* tag, float x) {
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetTag(tag);
    ground->transform()->SetPosition({x, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({4, 1, 4});
    return ground;
}

engine::GameObject* MakePiece(float x) {
    engine::GameObject* piece = engine::GameObject::Create("Piece");
    piece->transform()->SetPosition({x, 1, 0});
    piece->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    piece->AddComponent<engine::Rigidbody>();
    piece->AddComponent<BrickColliderScript>();
    return piece;
}

TEST(BrickColliderScriptTest, DebrisGoesTwoSecondsAfterItFirstTouchesTheTerrainAndNeverOnOtherGround) {
    testing_support::TestWorld world;
    engine::GameObject* terrain = MakeGround("Terrain", 0);
    MakeGround("Untagged", 10);
    engine::GameObject* piece = MakePiece(0);
    auto* touch = piece->AddComponent<FirstTouch>();
    engine::Ref<engine::GameObject> onTerrain(piece);
    engine::Ref<engine::GameObject> onRoof(MakePiece(10));

    while (touch->time < 0 && engine::Time::time() < 3) world.Frame();
    ASSERT_GE(touch->time, 0);
    const double landed = touch->time;

    world.Run(1);
    engine::Collision again;
    again.collider = terrain->GetComponent<engine::BoxCollider>();
    again.gameObject = terrain;
    piece->GetComponent<BrickColliderScript>()->OnCollisionEnter(again);  // a second touch changes nothing

    // Counting from the landing stops the clock at 1.95 s after it, and the next 0.1 s crosses the
    // two-second mark. Had the second touch restarted the countdown, the piece would still be
    // there at 2.05 s.
    world.Run(landed + 1.95 - engine::Time::timeAsDouble());
    EXPECT_TRUE(onTerrain);
    world.Run(0.1);
    EXPECT_FALSE(onTerrain);
    world.Run(5);
    EXPECT_TRUE(onRoof);
}

}  // namespace
