#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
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

}  // namespace
