/*
 * Checks the volumes that colliders give to physics: their size, place and scale, the body they
 * belong to, and the refusal of bad measures. Shape is tested from outside, by placing an object
 * at x = 2 and asking whether anything overlaps a small sphere at the origin, so a volume counts
 * as right when it reaches that sphere or falls short of it as expected. The tests share a fixture
 * that holds the world, and step it where a change has to pass through a frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PhysicsScene.h"
#include "engine/core/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class ColliderTest : public ::testing::Test {
protected:
    // Does anything reach into the unit sphere around the origin?
    static bool ReachesOrigin() { return !Physics::OverlapSphere({0, 0, 0}, 0.5f).empty(); }

    testing_support::TestWorld world;
};

TEST_F(ColliderTest, SizeCentreAndScaleShapeTheVolume) {
    struct Case {
        std::string name;
        std::function<void(GameObject&)> build;  // on an object at x = 2
        bool reaches;
    };
    // The query sphere ends at x = 0.5, so a volume centred at x = 2 must extend more than 1.5
    // towards it. A unit box stops at 1.5 and misses; a width of 3.2 brings its near face to 2 -
    // 1.6 = 0.4 and hits.
    const Case cases[] = {
        {"unit box", [](GameObject& o) { o.AddComponent<BoxCollider>(); }, false},
        {"wide box",
         [](GameObject& o) {
             o.AddComponent<BoxCollider>()->SetSize({3.2f, 1, 1});
         },
         true},
        {"scaled box",
         [](GameObject& o) {
             o.transform()->SetLocalScale({3.2f, 1, 1});
             o.AddComponent<BoxCollider>();
         },
         true},
        {"box centred nearer",
         [](GameObject& o) {
             // The centre moves to 0.8, so the near face of the unit box lies at 0.3.
             o.AddComponent<BoxCollider>()->SetCenter({-1.2f, 0, 0});
         },
         true},
        {"small sphere", [](GameObject& o) { o.AddComponent<SphereCollider>()->SetRadius(1); }, false},
        {"large sphere", [](GameObject& o) { o.AddComponent<SphereCollider>()->SetRadius(1.6f); }, true},
        {"sphere scaled by its largest axis",
         [](GameObject& o) {
             // Only y is scaled, yet the sphere grows in every direction: 0.5 × 3.4 = 1.7, which
             // reaches x = 0.3.
             o.transform()->SetLocalScale({1, 3.4f, 1});
             o.AddComponent<SphereCollider>();
         },
         true},
        {"thin capsule", [](GameObject& o) { o.AddComponent<CapsuleCollider>(); }, false},
        {"fat capsule", [](GameObject& o) { o.AddComponent<CapsuleCollider>()->SetRadius(1.6f); }, true},
        {"capsule tall only",
         [](GameObject& o) {
             // Scaling y stretches the height alone; the radius stays 0.5, so the near side
             // remains at x = 1.5.
             o.transform()->SetLocalScale({1, 5, 1});
             o.AddComponent<CapsuleCollider>();
         },
         false},
        {"box under a scaled parent",
         [](GameObject& o) {
             // The parent's scale acts on the child's offset as well as its size: the centre lies
             // at 2 + 4 × 0.1 = 2.4 and the half width is 2, so the box reaches x = 0.4.
             o.transform()->SetLocalScale({4, 1, 1});
             GameObject* child = GameObject::Create("child", &o);
             child->transform()->SetLocalPosition({0.1f, 0, 0});
             child->AddComponent<BoxCollider>();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* object = GameObject::Create(c.name);
        object->transform()->SetPosition({2, 0, 0});
        c.build(*object);
        EXPECT_EQ(ReachesOrigin(), c.reaches);
        // The object has to be gone before the next row, or a volume that reached the origin would
        // answer for the one after it. The frame lets the removal take effect.
        Destroy(object);
        world.Frame();
    }
}

TEST_F(ColliderTest, AVolumeFollowsChangesToItsShapeAndScale) {
    GameObject* crate = physics_scene::MakeBox("crate", {2, 0, 0}, {1, 1, 1});
    EXPECT_FALSE(ReachesOrigin());
    crate->GetComponent<BoxCollider>()->SetSize({3.2f, 1, 1});
    // Asked without a frame in between: a query must already see the new size, and further down
    // the new scale.
    EXPECT_TRUE(ReachesOrigin());
    crate->GetComponent<BoxCollider>()->SetSize({1, 1, 1});
    world.Run(0.1);
    EXPECT_FALSE(ReachesOrigin());
    crate->transform()->SetLocalScale({3.2f, 1, 1});
    EXPECT_TRUE(ReachesOrigin());
}

TEST_F(ColliderTest, AVolumeBelongsToTheBodyOnItsObjectElseTheNearestParentsElseNone) {
    GameObject* root = GameObject::Create("root");
    auto* rootBody = root->AddComponent<Rigidbody>();
    auto* rootVolume = root->AddComponent<BoxCollider>();
    // The arm has a volume but no body of its own, so it has to look upwards; the hand has both
    // and must not.
    GameObject* arm = GameObject::Create("arm", root);
    auto* armVolume = arm->AddComponent<SphereCollider>();
    GameObject* hand = GameObject::Create("hand", arm);
    auto* handBody = hand->AddComponent<Rigidbody>();
    auto* handVolume = hand->AddComponent<SphereCollider>();
    auto* loose = physics_scene::MakeBox("loose", {9, 0, 0}, {1, 1, 1})->GetComponent<BoxCollider>();

    EXPECT_EQ(rootVolume->attachedRigidbody(), rootBody);
    EXPECT_EQ(armVolume->attachedRigidbody(), rootBody);
    EXPECT_EQ(handVolume->attachedRigidbody(), handBody);
    EXPECT_EQ(loose->attachedRigidbody(), nullptr);

    // A switched-off body lets its volumes go to the next one up.
    handBody->SetEnabled(false);
    EXPECT_EQ(handVolume->attachedRigidbody(), rootBody);
    // With the hand's body already off, this leaves no enabled body in the chain.
    rootBody->SetEnabled(false);
    EXPECT_EQ(armVolume->attachedRigidbody(), nullptr);
    world.Run(0.1);  // and the world goes along with it
}

TEST_F(ColliderTest, BadSizesAreRefusedWithALogLine) {
    GameObject* object = GameObject::Create("object");
    auto* box = object->AddComponent<BoxCollider>();
    auto* sphere = object->AddComponent<SphereCollider>();
    auto* capsule = object->AddComponent<CapsuleCollider>();
    LogCapture log;
    box->SetSize({1, -2, 1});
    // NaN compares false with everything, so a plain test for negative values would let it
    // through.
    sphere->SetRadius(NAN);
    capsule->SetHeight(-1);
    box->SetCenter({INFINITY, 0, 0});
    EXPECT_TRUE(log.Contains("BoxCollider size must be a finite number of zero or more"));
    EXPECT_TRUE(log.Contains("SphereCollider radius must be a finite number of zero or more"));
    EXPECT_TRUE(log.Contains("CapsuleCollider height must be a finite number of zero or more"));
    EXPECT_TRUE(log.Contains("Collider center must be finite"));
    // A refused call leaves the value as it was, here the defaults: a unit box at the centre,
    // radius 0.5 and height 2.
    EXPECT_EQ(box->size(), Vector3(1, 1, 1));
    EXPECT_EQ(sphere->radius(), 0.5f);
    EXPECT_EQ(capsule->height(), 2.0f);
    EXPECT_EQ(box->center(), Vector3(0, 0, 0));

    // A zero size is allowed: the volume shrinks to a speck.
    box->SetSize({0, 0, 0});
    // Steps the world so that physics has to work with the shrunken volume, not just store its
    // size.
    world.Run(0.1);
}

}  // namespace
