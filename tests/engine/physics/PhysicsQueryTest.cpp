/*
 * Places colliders, asks the sphere overlap queries what they meet and compares the answer with an
 * exact list of pointers. Answers come in handle order, so expectations with several colliders go
 * through InHandleOrder first. Questions are put before any step, straight after a move and after
 * steps, because a query has to see the current state and not that of the last step. Nearly
 * touching cases check that the real shapes decide.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "PhysicsScene.h"
#include "engine/core/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class PhysicsQueryTest : public ::testing::Test {
protected:
    // Sorts a copy by index and then by generation, so (3, 1) comes before (3, 2) and both before
    // (5, 0). Sorting by address would give an order that changes with memory layout.
    static std::vector<Collider*> InHandleOrder(std::vector<Collider*> colliders) {
        std::sort(colliders.begin(), colliders.end(), [](const Collider* a, const Collider* b) {
            return std::pair(a->id().index, a->id().generation) <
                   std::pair(b->id().index, b->id().generation);
        });
        return colliders;
    }
    static std::vector<Collider*> Around(const Vector3& center, float radius = 1) {
        return Physics::OverlapSphere(center, radius);
    }

    testing_support::TestWorld world;
};

// Physics looks only at moved Transforms: a volume on a child must follow its parent's moves, also
// several between two steps and after the moves have been taken once.
TEST_F(PhysicsQueryTest, AVolumeFollowsEveryMoveOfItsParent) {
    // The collider sits on the child while only the parent is moved, so the child's own local
    // position stays (0, 0, 2) throughout.
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    child->transform()->SetLocalPosition({0, 0, 2});
    auto* volume = child->AddComponent<BoxCollider>();
    physics_scene::MakeBox("still", {-10, 0, 0}, {1, 1, 1});
    world.Run(0.1);
    EXPECT_EQ(Around({0, 0, 2}), std::vector<Collider*>{volume});

    parent->transform()->SetPosition({10, 0, 0});
    // No step lies between the move and this question, so the query itself has to take the move
    // into account.
    EXPECT_TRUE(Around({0, 0, 2}).empty());
    EXPECT_EQ(Around({10, 0, 2}), std::vector<Collider*>{volume});
    parent->transform()->SetPosition({20, 0, 0});
    // The quarter turn about y carries the local offset (0, 0, 2) to (2, 0, 0), which puts the
    // child at x = 20 + 2 = 22.
    parent->transform()->SetEulerAngles({0, 90, 0});
    world.Run(0.1);
    EXPECT_EQ(Around({22, 0, 0}), std::vector<Collider*>{volume});
    child->SetParent(nullptr, false);  // back to its local values, now world values
    world.Run(0.1);
    EXPECT_EQ(Around({0, 0, 2}), std::vector<Collider*>{volume});
}

TEST_F(PhysicsQueryTest, OverlapSphereListsEachSwitchedOnVolumeOnceInHandleOrder) {
    // Spread the handles out so that creation order and handle order differ.
    std::vector<GameObject*> spacers;
    for (int i = 0; i < 5; ++i) spacers.push_back(GameObject::Create("spacer"));
    // Freed slots can be handed to objects made later, so a newer collider may well sort before an
    // older one.
    Destroy(spacers[1]);
    Destroy(spacers[3]);
    world.Frame();

    // Reaches from x = 0.3 to 1.3 and so into the query sphere of radius 1. The "far" box starts
    // at 4.5 and stays out.
    auto* box = physics_scene::MakeBox("box", {0.8f, 0, 0}, {1, 1, 1})->GetComponent<BoxCollider>();
    physics_scene::MakeBox("far", {5, 0, 0}, {1, 1, 1});
    GameObject* zone = GameObject::Create("zone");
    auto* zoneTrigger = zone->AddComponent<SphereCollider>();
    // Triggers count in an overlap query. This one encloses the whole query sphere, so it must be
    // found without any surfaces meeting.
    zoneTrigger->SetTrigger(true);
    zoneTrigger->SetRadius(3);
    GameObject* ball = physics_scene::MakeBall("ball", {-0.5f, 0.5f, 0}, 0.5f);
    // Otherwise the ball would drop during the half second run below and the second answer could
    // differ.
    ball->GetComponent<Rigidbody>()->SetUseGravity(false);
    auto* ballVolume = ball->GetComponent<SphereCollider>();
    GameObject* hand = GameObject::Create("hand", ball);
    auto* handVolume = hand->AddComponent<BoxCollider>();
    // Placed within the query sphere on purpose, like the inactive box after it: only the switch
    // may keep it out, not its position.
    auto* sleeping = physics_scene::MakeBox("off", {0, -0.5f, 0}, {1, 1, 1})->GetComponent<BoxCollider>();
    sleeping->SetEnabled(false);
    physics_scene::MakeBox("inactive", {0, 0.5f, 0}, {1, 1, 1})->SetActive(false);

    // Before the first step, and again after steps: same answer, same order.
    const std::vector<Collider*> expected = InHandleOrder({box, zoneTrigger, ballVolume, handVolume});
    EXPECT_EQ(Around({0, 0, 0}), expected);
    world.Run(0.5);
    EXPECT_EQ(Around({0, 0, 0}), expected);

    // The answer must change without a step in between: one volume joins and another leaves.
    sleeping->SetEnabled(true);
    box->SetEnabled(false);
    EXPECT_EQ(Around({0, 0, 0}), InHandleOrder({zoneTrigger, ballVolume, handVolume, sleeping}));
}

TEST_F(PhysicsQueryTest, VolumesAreFoundWhereCodeMovedThemBeforeAnyStep) {
    GameObject* crate = physics_scene::MakeBox("crate", {10, 0, 0}, {1, 1, 1});
    const std::vector<Collider*> crateOnly{crate->GetComponent<BoxCollider>()};
    // This also makes physics take in the crate at x = 10, so the move after it has to be noticed
    // for a volume already known.
    EXPECT_TRUE(Around({0, 0, 0}).empty());
    crate->transform()->SetPosition({1, 0, 0});
    EXPECT_EQ(Around({0, 0, 0}), crateOnly);
    world.Run(0.1);
    crate->transform()->SetPosition({-10, 0, 0});
    EXPECT_TRUE(Around({0, 0, 0}).empty());
    EXPECT_EQ(Around({-10, 0, 0}), crateOnly);
}

// The statics that come in together are handed to Bullet in a shuffled order: none may be left out or
// given twice, whatever their number.
TEST_F(PhysicsQueryTest, EveryStaticOfACityThatCameInAtOnceIsInTheWorld) {
    float street = 0;
    // The counts run from a single box through a few small numbers to a longer row, since a
    // shuffle could go wrong at particular sizes only.
    for (const int count : {1, 2, 3, 8, 37}) {
        SCOPED_TRACE(count);
        // Each round gets a street 10 m further along z, out of reach of the boxes left from
        // earlier rounds.
        street += 10;
        std::vector<Collider*> buildings;
        for (int i = 0; i < count; ++i) {
            const Vector3 lot{3.0f * static_cast<float>(i), 0, street};
            buildings.push_back(
                physics_scene::MakeBox("building", lot, {1, 1, 1})->GetComponent<BoxCollider>());
        }
        // Nothing is asked and no frame passes while the row is being built, so its boxes come in
        // together here.
        world.Frame();
        // Boxes 3 m apart leave a neighbour's face 2.5 m from each centre, beyond the radius 1.
        // The answer must then be one collider exactly: a missing box gives none and a doubled one
        // gives two.
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(Around({3.0f * static_cast<float>(i), 0, street}),
                      std::vector<Collider*>{buildings[i]});
    }
}

// Physics skips moved Transforms that carry none of its volumes or bodies; one that loses its volume and
// gains another is followed again.
TEST_F(PhysicsQueryTest, AnObjectIsFollowedAgainOnceItCarriesAVolumeAgain) {
    GameObject* crate = physics_scene::MakeBox("crate", {0, 0, 0}, {1, 1, 1});
    world.Run(0.1);
    Destroy(crate->GetComponent<BoxCollider>());
    world.Frame();
    // Moved while it carries no volume, so this change is one that physics may skip. The sphere
    // added later must still turn up at the new place.
    crate->transform()->SetPosition({5, 0, 0});
    world.Run(0.1);
    EXPECT_TRUE(Around({5, 0, 0}).empty());
    auto* again = crate->AddComponent<SphereCollider>();
    // Takes in the new sphere at x = 5 first, so that the next move tests following and not just
    // the starting position.
    world.Run(0.1);
    crate->transform()->SetPosition({10, 0, 0});
    world.Run(0.1);
    EXPECT_TRUE(Around({5, 0, 0}).empty());
    EXPECT_EQ(Around({10, 0, 0}), std::vector<Collider*>{again});
}

// Boxes and spheres are tested by the query's own kept algorithms, everything else by Bullet's pair test:
// each answers by the shapes themselves, not by their bounds.
TEST_F(PhysicsQueryTest, ASphereFindsBoxesSpheresAndCapsulesOnlyWhereItMeetsThem) {
    GameObject* turned = physics_scene::MakeBox("turned", {0, 0, 0}, {2, 2, 2});
    turned->transform()->SetEulerAngles({0, 45, 0});
    physics_scene::MakeBox("square", {0, 0, 20}, {2, 2, 2});
    GameObject* ball = GameObject::Create("ball");
    ball->transform()->SetPosition({10, 0, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(1);
    GameObject* pill = GameObject::Create("pill");
    pill->transform()->SetPosition({-10, 0, 0});
    pill->AddComponent<CapsuleCollider>();  // radius 0.5, height 2
    world.Run(0.1);

    // Makes (diagonal, 0, diagonal) a unit vector square to the turned box's face. Face at 1 plus
    // query radius 0.5 puts the limit at 1.5, between the rows at 1.49 and 1.52.
    const float diagonal = std::sqrt(0.5f);
    struct Row {
        const char* what;
        Vector3 center;
        const char* found;  // null: nothing
    };
    // Near the edge at x = 1, y = 1, an offset of 0.3 on both axes is 0.42 away and meets it,
    // while 0.4 is 0.57 away and does not, though the bounds still overlap. The ball's limit is 1
    // + 0.5 = 1.5 from its centre, the capsule's 0.5 + 0.5 = 1.
    const Row rows[] = {
        {"centre inside the box", {0, 0, 0}, "turned"},
        {"just short of a turned face", Vector3(diagonal, 0, diagonal) * 1.49f, "turned"},
        {"just off a turned face", Vector3(diagonal, 0, diagonal) * 1.52f, nullptr},
        {"near an edge", {1.3f, 1.3f, 20}, "square"},
        {"off an edge, inside the box's bounds", {1.4f, 1.4f, 20}, nullptr},
        {"just touching a sphere", {11.49f, 0, 0}, "ball"},
        {"just off a sphere", {11.52f, 0, 0}, nullptr},
        {"just touching a capsule", {-9.01f, 0, 0}, "pill"},
        {"just off a capsule", {-8.98f, 0, 0}, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::vector<Collider*> found = Around(row.center, 0.5f);
        if (!row.found) {
            EXPECT_TRUE(found.empty());
            // Skips the checks below, which read the first result and need one to exist.
            continue;
        }
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0]->name(), row.found);
    }
}

TEST_F(PhysicsQueryTest, ARowOfSpheresFindsWhatAnyOfThemMeetsEachOnce) {
    // Spheres of radius 1 at x = 0, 2 and 4. "between" lies within two spheres' bounds but outside both.
    auto* first = physics_scene::MakeBox("first", {0, 1.2f, 0}, {1, 1, 1})->GetComponent<BoxCollider>();
    // Spans x = 1.5 to 4.5, so the spheres at 2 and 4 both meet it and it must still be listed
    // once.
    auto* shared = physics_scene::MakeBox("shared", {3, 1.2f, 0}, {3, 1, 1})->GetComponent<BoxCollider>();
    // Its nearest corner is 0.9 from the sphere at x = 2 along both x and z, about 1.27 in all, so
    // it is missed.
    physics_scene::MakeBox("between", {3, 0, 1}, {0.2f, 0.2f, 0.2f});
    // Its near face is at z = 1.3, beyond the last sphere's radius.
    physics_scene::MakeBox("aside", {4, 0, 1.8f}, {1, 1, 1});
    world.Run(0.1);
    const std::vector<Vector3> row{{0, 0, 0}, {2, 0, 0}, {4, 0, 0}};
    std::vector<Collider*> found;
    Physics::OverlapSpheres(row, 1, found);
    EXPECT_EQ(found, InHandleOrder({first, shared}));

    std::vector<Collider*> each;
    for (const Vector3& centre : row) {
        for (Collider* collider : Around(centre)) each.push_back(collider);
    }
    // Sorting by address brings duplicates together, which unique needs, as it only drops equal
    // neighbours. Handle order is restored afterwards.
    std::sort(each.begin(), each.end());
    each.erase(std::unique(each.begin(), each.end()), each.end());
    EXPECT_EQ(InHandleOrder(each), found);
}

TEST_F(PhysicsQueryTest, ABadQueryIsRefusedWithALogLine) {
    physics_scene::MakeBox("crate", {0, 0, 0}, {1, 1, 1});
    LogCapture log;
    EXPECT_TRUE(Around({0, 0, 0}, -1).empty());
    EXPECT_TRUE(Around({NAN, 0, 0}).empty());
    // Starts with an entry so that an empty result proves the refused call clears the list and
    // does not merely leave it alone.
    std::vector<Collider*> found{nullptr};
    // The first centre alone would find the crate, so one bad centre has to refuse the whole row.
    const std::vector<Vector3> row{{0, 0, 0}, {INFINITY, 0, 0}};
    Physics::OverlapSpheres(row, 1, found);
    EXPECT_TRUE(found.empty());
    // One line for each of the three calls, the row included.
    EXPECT_EQ(log.Count("OverlapSphere needs a finite centre and a radius of zero or more"), 3);
}

}  // namespace
