#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// The world matrix of a Transform built from the local values up its parent chain, without the kept
// world values: what every read must agree with after any write.
glm::mat4 WorldMatrix(const Transform& transform) {
    const glm::mat4 local = glm::translate(glm::mat4(1), transform.localPosition()) *
                            glm::toMat4(transform.localRotation()) *
                            glm::scale(glm::mat4(1), transform.localScale());
    return transform.parent() ? WorldMatrix(*transform.parent()) * local : local;
}

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Three generations and a stranger; every write to any of them, then the grandchild read back.
TEST(TransformTest, WorldValuesFollowEveryWriteToTheObjectOrAParent) {
    testing_support::TestWorld world;
    GameObject* top = GameObject::Create("top");
    GameObject* middle = GameObject::Create("middle", top);
    GameObject* bottom = GameObject::Create("bottom", middle);
    GameObject* other = GameObject::Create("other");
    other->transform()->SetPosition({-4, 2, 1});
    bottom->transform()->SetLocalPosition({1, 0, 0});

    struct Row {
        std::string what;
        std::function<void()> write;
    };
    const std::vector<Row> rows = {
        {"top moves",
         [&] {
             top->transform()->SetPosition({3, 0, 0});
         }},
        {"top turns",
         [&] {
             top->transform()->SetEulerAngles({0, 90, 0});
         }},
        {"middle grows",
         [&] {
             middle->transform()->SetLocalScale({2, 2, 2});
         }},
        {"middle moves, read between",
         [&] {
             middle->transform()->SetLocalPosition({0, 1, 0});
             (void)bottom->transform()->position();
             top->transform()->Translate({0, 0, 5});
         }},
        {"bottom turns itself",
         [&] {
             bottom->transform()->Rotate({0, 0, 45});
         }},
        {"middle changes parent, keeping its place", [&] { middle->SetParent(other, true); }},
        {"middle changes parent, keeping its local values", [&] { middle->SetParent(top, false); }},
        {"middle leaves its parent", [&] { middle->SetParent(nullptr, false); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.write();
        const glm::mat4 expected = WorldMatrix(*bottom->transform());
        ExpectNear(bottom->transform()->position(), Vector3(expected[3]));
        ExpectNear(bottom->transform()->TransformDirection({1, 0, 0}), glm::normalize(Vector3(expected[0])));
        // Scales here are uniform, so the world scale is the length of each axis.
        ExpectNear(bottom->transform()->lossyScale(),
                   {glm::length(Vector3(expected[0])), glm::length(Vector3(expected[1])),
                    glm::length(Vector3(expected[2]))});
    }
}

// The move a decoration makes every frame: along its own axes in world units, under any parent.
TEST(TransformTest, TranslateAlongMovesInWorldUnitsAlongItsOwnDirectionUnderAnyParent) {
    testing_support::TestWorld world;
    struct Row {
        std::string what;
        Vector3 parentTurn;
        Vector3 parentScale;  // zero: no parent
        Vector3 expected;     // its local place; zero: moved along its own up, by the distance
    };
    const std::vector<Row> rows = {
        {"no parent", {}, {0, 0, 0}, {}},
        {"a turned parent", {0, 40, 90}, {1, 1, 1}, {}},
        {"a turned, grown parent", {10, 40, 90}, {2, 2, 2}, {}},
        {"a parent flattened to nothing in height: no height to gain", {}, {1, 0, 1}, {1, 2, 3.15f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        GameObject* balloon = GameObject::Create("balloon");
        if (row.parentScale != Vector3(0)) {
            GameObject* stand = GameObject::Create("stand");
            stand->transform()->SetPosition({5, 0, 0});
            stand->transform()->SetEulerAngles(row.parentTurn);
            stand->transform()->SetLocalScale(row.parentScale);
            balloon->SetParent(stand, false);
        }
        balloon->transform()->SetLocalPosition({1, 2, 3});
        balloon->transform()->SetLocalEulerAngles({30, 0, 0});
        const Vector3 start = balloon->transform()->position();
        const Vector3 up = balloon->transform()->up();
        balloon->transform()->TranslateAlong(Vectors::up, 0.5f);
        balloon->transform()->TranslateAlong(Vectors::up, -0.2f);
        if (row.expected != Vector3(0)) {
            ExpectNear(balloon->transform()->localPosition(), row.expected);
        } else {
            ExpectNear(balloon->transform()->position(), start + up * 0.3f);
        }
    }
}

// A write stops early at a stale pose with no physics below it, so a Transform must know what carries
// physics below it however that came about: a volume added under parents whose poses are stale, a
// volume moved under another parent, or moved away. Each row writes without reading any pose between
// (every pose above stays stale), and the crate's volume must be on physics' list exactly when one of
// its parents or itself was written; physics then finds it where it is.
TEST(TransformTest, AVolumeBelowIsListedForEveryWriteAboveItWhereverItCameFrom) {
    testing_support::TestWorld world;
    GameObject* top = GameObject::Create("top");
    GameObject* middle = GameObject::Create("middle", top);
    GameObject* crate = GameObject::Create("crate", middle);
    GameObject* other = GameObject::Create("other");
    Collider* volume = nullptr;
    auto listed = [&] {
        const auto& moved = World::Current().movedTransforms();
        return std::find(moved.begin(), moved.end(), crate->transform()->id()) != moved.end();
    };

    struct Row {
        std::string what;
        std::function<void()> write;
        bool listed;
    };
    const std::vector<Row> rows = {
        {"parents are written, then a volume comes below them and they are written again",
         [&] {
             top->transform()->SetPosition({10, 0, 0});
             middle->transform()->SetLocalPosition({0, 0, 5});
             volume = crate->AddComponent<BoxCollider>();
             top->transform()->SetEulerAngles({0, 90, 0});
         },
         true},
        {"nothing is written", [] {}, false},
        {"a written stranger takes the crate with its local values and is written again",
         [&] {
             other->transform()->SetPosition({-10, 0, 0});
             crate->SetParent(other, false);
             other->transform()->SetPosition({-20, 0, 0});
         },
         true},
        {"the old parents are written",
         [&] {
             top->transform()->SetLocalScale({2, 2, 2});
             middle->transform()->SetLocalPosition({0, 0, 6});
         },
         false},
        {"the crate goes back below the stale middle, and the top is written",
         [&] {
             crate->SetParent(middle, false);
             top->transform()->SetPosition({30, 0, 0});
         },
         true},
        {"the stranger it left is written",
         [&] {
             other->transform()->SetPosition({0, 0, 0});
         },
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.write();
        EXPECT_EQ(listed(), row.listed);
        world.Frame();
        EXPECT_EQ(Physics::OverlapSphere(crate->transform()->position(), 0.1f),
                  std::vector<Collider*>{volume});
    }
}

}  // namespace
