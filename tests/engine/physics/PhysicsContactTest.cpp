/*
 * Runs simulated time over small scenes and checks which contact events each object heard. A test
 * makes its objects, puts a ContactLog on those it listens to, moves things by gravity, a Walker
 * or SetPosition, and then runs the world, which fills the logs. Where a log is compared as a
 * whole list, a missing, repeated or misplaced event fails the test. Logs are not emptied between
 * checks, so later expectations repeat the earlier events. A log must be attached before the run
 * in which the touch happens, or it has nothing to show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "support/TestWorld.h"

using namespace engine;
using physics_scene::ContactLog;
using Events = std::vector<std::string>;

namespace {

class PhysicsContactTest : public ::testing::Test {
protected:
    // As a base class member this is built before the members of a derived fixture and destroyed
    // after them, so PhysicsPushTest can create objects in its own initialisers.
    testing_support::TestWorld world;
};

// A wall whose face is at x = 2.5 and a walker coming at it along x at 2 m/s.
class PhysicsPushTest : public PhysicsContactTest {
protected:
    // Follows from the wall below: centre 3 minus half of its width 1. Move or resize the wall and
    // this must change with it.
    static constexpr float kFace = 2.5f;
    // Has to match the radius MakeWalker's capsule gets by default, since nothing here sets it.
    static constexpr float kRadius = 0.5f;

    // These initialisers run in declaration order, anew for each test. Each log must stay below
    // the object it is added to.
    GameObject* wall = physics_scene::MakeBox("wall", {3, 1, 0}, {1, 4, 4});
    ContactLog* wallLog = wall->AddComponent<ContactLog>();
    GameObject* walker = physics_scene::MakeWalker("walker", {0, 1, 0}, {2, 0, 0});
    ContactLog* walkerLog = walker->AddComponent<ContactLog>();

    // The walker's leading point towards +x. Adding the bare radius is right only because its
    // rotation is frozen upright.
    float front() const { return walker->transform()->position().x + kRadius; }
};

// The ball's underside starts 2.5 m above the ground's top, a fall of well under a second at
// ordinary gravity. The rest of the three seconds is spent lying there, when a second enter would
// show.
TEST_F(PhysicsContactTest, AFallingSphereTouchesTheBoxBelowOnceAndEachSideHearsOfTheOther) {
    GameObject* ground = physics_scene::MakeBox("ground", {0, -0.5f, 0}, {10, 1, 10});
    auto* groundLog = ground->AddComponent<ContactLog>();
    GameObject* ball = physics_scene::MakeBall("ball", {0, 3, 0}, 0.5f);
    auto* ballLog = ball->AddComponent<ContactLog>();

    world.Run(3);

    EXPECT_EQ(ballLog->events, Events{"CollisionEnter ground"});
    // Stops the test here if nothing was recorded, as indexing an empty vector below would be
    // undefined.
    ASSERT_EQ(ballLog->enters.size(), 1u);
    EXPECT_EQ(ballLog->enters[0].collider, ground->GetComponent<BoxCollider>());
    // The ground has no Rigidbody, so the ball is told of a collider without a body. The ground,
    // below, is told of both.
    EXPECT_EQ(ballLog->enters[0].rigidbody, nullptr);
    EXPECT_EQ(ballLog->enters[0].gameObject, ground);
    // The point is in world space, on the ground's top: -0.5 plus half of its height 1.
    EXPECT_NEAR(ballLog->enters[0].point.y, 0.0f, 0.1f);

    EXPECT_EQ(groundLog->events, Events{"CollisionEnter ball"});
    ASSERT_EQ(groundLog->enters.size(), 1u);
    EXPECT_EQ(groundLog->enters[0].collider, ball->GetComponent<SphereCollider>());
    EXPECT_EQ(groundLog->enters[0].rigidbody, ball->GetComponent<Rigidbody>());

    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);  // resting on top
}

// The bodies are tried one after another in the same world, four seconds each. Comparing with a
// single enter catches both a touch that is never reported and one that breaks off and starts
// again.
TEST_F(PhysicsContactTest, BodiesSettlingOnTheGroundTouchItOnceWithoutFlickering) {
    struct Case {
        std::string name;
        // Runs after the Rigidbody is added and before the log, so a case may fetch the body but
        // must not add one.
        std::function<void(GameObject&)> build;  // on an object with a Rigidbody
        // Measured to the object's origin, not its lowest point. The walking capsule, 2 high,
        // starts at 1.02 and so hangs 0.02 above the ground.
        float height;                            // of the object above the ground
    };
    const Case cases[] = {
        {"ball", [](GameObject& o) { o.AddComponent<SphereCollider>(); }, 0.5f},
        {"crate", [](GameObject& o) { o.AddComponent<BoxCollider>(); }, 0.5f},
        {"walking capsule",
         [](GameObject& o) {
             o.AddComponent<CapsuleCollider>();
             o.GetComponent<Rigidbody>()->FreezeRotation(true, true, true);
             o.AddComponent<physics_scene::Walker>()->velocity = {0, 0, 1.5f};
         },
         1.02f},
        {"heavy capsule standing on its base, like the monster",
         [](GameObject& o) {
             o.GetComponent<Rigidbody>()->SetMass(100);
             auto* capsule = o.AddComponent<CapsuleCollider>();
             capsule->SetRadius(0.8f);
             capsule->SetHeight(3);
             // Half of the height 3 lifts the lowest point of the capsule to the object's origin,
             // which is why this case starts at height 0.
             capsule->SetCenter({0, 1.5f, 0});
             o.AddComponent<physics_scene::Walker>()->velocity = {0, 0, 1.5f};
         },
         0},
    };
    physics_scene::MakeBox("ground", {0, -0.5f, 0}, {100, 1, 100});
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* body = GameObject::Create(c.name);
        // The increment comes first, so the bodies stand at x = 5, 10, 15 and 20. The earlier ones
        // stay in the world, and the spacing keeps them out of each other's logs. The walkers move
        // along z only.
        body->transform()->SetPosition({x += 5, c.height, 0});
        body->AddComponent<Rigidbody>();
        c.build(*body);
        auto* log = body->AddComponent<ContactLog>();
        world.Run(4);
        EXPECT_EQ(log->events, Events{"CollisionEnter ground"});
    }
}

// The front starts at 0.5 and has 2 m to go at 2 m/s. The Walker keeps adding its movement after
// the touch, so contact is a balance between being moved in and being pushed out, and this test
// samples that balance.
TEST_F(PhysicsPushTest, ACapsuleMovedIntoABoxIsStoppedAtItsFaceAndKeepsTouching) {
    world.Run(1.5);  // reaches the face after about 1 s
    float nearest = front(), deepest = front();
    for (int frame = 0; frame < 120; ++frame) {
        // Sampled frame by frame, because one long run would show only the last position and hide
        // a moment when the walker sprang clear.
        world.Frame();
        nearest = std::min(nearest, front());
        deepest = std::max(deepest, front());
    }
    // Pushed out every step from where physics left it: just inside the face, not creeping deeper.
    EXPECT_GT(nearest, kFace);
    // A step of 0.02 s moves the walker 0.04 m further in, so the limit is less than four steps of
    // unopposed pushing. Without any push back, the sampled two seconds would carry it 4 m.
    EXPECT_LT(deepest, kFace + 0.15f);
    EXPECT_EQ(walkerLog->events, Events{"CollisionEnter wall"});
    EXPECT_EQ(wallLog->events, Events{"CollisionEnter walker"});

    // Once it stops pushing it is pushed clear, and both sides hear the contact end.
    walker->GetComponent<physics_scene::Walker>()->velocity = {0, 0, 0};
    world.Run(1);
    EXPECT_LT(front(), kFace);
    EXPECT_EQ(walkerLog->events, (Events{"CollisionEnter wall", "CollisionExit wall"}));
    EXPECT_EQ(wallLog->events, (Events{"CollisionEnter walker", "CollisionExit walker"}));
}

// A collider that is switched off drops its contact silently: the logs keep their enter and gain
// no exit. That differs from moving apart, which does send one.
TEST_F(PhysicsPushTest, SwitchingTheBoxOffLetsTheCapsuleWalkOnWithNoEndEvent) {
    world.Run(2);
    ASSERT_EQ(walkerLog->events, Events{"CollisionEnter wall"});
    wall->GetComponent<BoxCollider>()->SetEnabled(false);
    world.Run(2);

    // Two more seconds at 2 m/s bring the front from about 2.5 to about 6.5, well past the limit
    // of 5 and the wall's far side at 3.5.
    EXPECT_GT(front(), kFace + 2.5f);  // walked right through where the wall was
    EXPECT_EQ(walkerLog->events, Events{"CollisionEnter wall"});
    EXPECT_EQ(wallLog->events, Events{"CollisionEnter walker"});

    // Switched on again once the walker is past: nothing touches, so nothing is said.
    wall->GetComponent<BoxCollider>()->SetEnabled(true);
    // The walker's back, 1 m behind its front, is already beyond the wall, so the returning
    // collider has nothing to touch.
    world.Run(0.5);
    EXPECT_EQ(walkerLog->events, Events{"CollisionEnter wall"});
}

// No frame passes between off and on, so the next step finds the collider enabled just as the last
// one did. The switch itself must have ended the old contact, and the new one is announced with a
// second enter and no exit.
TEST_F(PhysicsPushTest, SwitchingTheBoxOffAndOnAgainWhileTouchingStartsAFreshContact) {
    world.Run(2);
    auto* face = wall->GetComponent<BoxCollider>();
    face->SetEnabled(false);
    face->SetEnabled(true);
    world.Run(0.5);
    EXPECT_EQ(walkerLog->events, (Events{"CollisionEnter wall", "CollisionEnter wall"}));
    EXPECT_EQ(wallLog->events, (Events{"CollisionEnter walker", "CollisionEnter walker"}));
}

// The sensor has no Rigidbody of its own and belongs to the walker's body, so the events reach the
// logs on both objects. The walker covers 14 m, enough to leave the second box behind as well.
TEST_F(PhysicsContactTest, ATriggerChildOfAWalkedBodyReportsTheStaticBoxesItPasses) {
    GameObject* walker = physics_scene::MakeWalker("walker", {0, 1, 0}, {4, 0, 0});
    auto* walkerLog = walker->AddComponent<ContactLog>();
    GameObject* sensor = GameObject::Create("sensor", walker);
    auto* reach = sensor->AddComponent<SphereCollider>();
    reach->SetTrigger(true);
    reach->SetRadius(1);
    auto* sensorLog = sensor->AddComponent<ContactLog>();
    // Beside the path: the capsule passes them by, only the sensor reaches them.
    GameObject* first = physics_scene::MakeBox("first", {3, 1, 1.4f}, {1, 1, 1});
    auto* firstLog = first->AddComponent<ContactLog>();
    physics_scene::MakeBox("second", {7, 1, -1.4f}, {1, 1, 1});

    world.Run(3.5);

    const Events passed{"TriggerEnter first", "TriggerExit first", "TriggerEnter second",
                        "TriggerExit second"};
    EXPECT_EQ(sensorLog->events, passed);
    EXPECT_EQ(walkerLog->events, passed);
    // The box is told the name of the object that carries the collider, not that of the walker
    // whose body it belongs to.
    EXPECT_EQ(firstLog->events, (Events{"TriggerEnter sensor", "TriggerExit sensor"}));
    // A trigger reports but does not push, so passing the boxes must not turn the walker aside.
    EXPECT_NEAR(walker->transform()->position().z, 0.0f, 1e-4f);
}

// A trigger ball of radius 0.5 on a kinematic body, placed by code as a monster's sensor is.
GameObject* MakeProbe(ContactLog*& log) {
    // The log is handed back through the reference parameter, so the caller needs no lookup. The
    // probe starts at the origin unless the caller moves it.
    GameObject* probe = GameObject::Create("probe");
    auto* body = probe->AddComponent<Rigidbody>();
    // Neither contacts nor gravity shift the probe, so it stays exactly where SetPosition puts it
    // and gaps of a few millimetres can be measured.
    body->SetKinematic(true);
    body->SetUseGravity(false);
    auto* reach = probe->AddComponent<SphereCollider>();
    reach->SetTrigger(true);
    reach->SetRadius(0.5f);
    log = probe->AddComponent<ContactLog>();
    return probe;
}

// Entering and leaving have different thresholds: a contact starts once the surfaces meet and ends
// only at some gap between 0.008 and 0.015. In between, the answer depends on what was so before,
// which keeps a pair at the boundary from flickering.
TEST_F(PhysicsContactTest, ATriggerEntersWhenSurfacesMeetAndLeavesOnceApartByMoreThanTheMargin) {
    struct Case {
        std::string name;
        std::function<GameObject*()> build;  // the target, centred on the origin
        // Must have length 1, since it is multiplied by a distance.
        Vector3 direction;                   // from its centre, square to its surface
        float surface;                       // how far along `direction` its surface is
    };
    const Vector3 diagonal = glm::normalize(Vector3(1, 0, 1));
    const Case cases[] = {
        {"box",
         [] {
             return physics_scene::MakeBox("box", {0, 0, 0}, {2, 2, 2});
         },
         {1, 0, 0},
         1},
        {"box turned 45 degrees, met on a face its bounds overshoot",
         [] {
             GameObject* box = physics_scene::MakeBox("box", {0, 0, 0}, {2, 2, 2});
             // The turn points a face along the diagonal, still 1 from the centre, while the
             // bounds grow to about 1.41 on x and z. A probe 0.005 off that face is well inside
             // the bounds, so an answer taken from bounds alone would enter too early.
             box->transform()->SetRotation(AngleAxis(-45, {0, 1, 0}));
             return box;
         },
         diagonal, 1},
        {"ball",
         [] {
             GameObject* ball = GameObject::Create("ball");
             ball->AddComponent<SphereCollider>()->SetRadius(1);
             return ball;
         },
         {1, 0, 0},
         1},
        {"upright capsule on a body, met on its side",
         [] {
             GameObject* capsule = GameObject::Create("capsule");
             capsule->AddComponent<Rigidbody>()->SetKinematic(true);
             capsule->AddComponent<CapsuleCollider>();  // radius 0.5, height 2
             return capsule;
         },
         {1, 0, 0},
         0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* target = c.build();
        ContactLog* log = nullptr;
        GameObject* probe = MakeProbe(log);
        const std::string name = target->name();
        struct Gap {
            float apart;  // between the surfaces; below zero they overlap
            // The whole log up to this row, not just what the row adds.
            Events heard;
        };
        // The order matters, as each row starts from the state the one before left. The gap 0.005
        // comes twice, reached from never touching and from having left, and adds nothing either
        // time.
        const Gap gaps[] = {
            {0.005f, {}},                                               // near, not touching
            {-0.001f, {"TriggerEnter " + name}},                        // surfaces meet
            {0.008f, {"TriggerEnter " + name}},                         // within the margin: still inside
            {0.015f, {"TriggerEnter " + name, "TriggerExit " + name}},  // beyond it: out
            {0.005f, {"TriggerEnter " + name, "TriggerExit " + name}},  // near again, not touching
        };
        for (const Gap& gap : gaps) {
            SCOPED_TRACE(gap.apart);
            // Centre distance is the target's surface, plus the probe's radius, plus the gap: for
            // the box at -0.001 that is 1 + 0.5 - 0.001 = 1.499. The first move must come before
            // any run, as the probe is made at the origin, inside the target.
            probe->transform()->SetPosition(c.direction * (c.surface + 0.5f + gap.apart));
            world.Run(0.1);
            EXPECT_EQ(log->events, gap.heard);
        }
        // The next target stands at the origin too, so both objects must be gone before it is
        // built.
        Destroy(target);
        Destroy(probe);
        world.Frame();
    }
}

// The hall reaches from -5 to 5 and the probe never crosses its faces while inside. Being enclosed
// must count as touching, even with no surfaces near each other.
TEST_F(PhysicsContactTest, ATriggerInsideABoxStaysInsideUntilItLeaves) {
    physics_scene::MakeBox("hall", {0, 0, 0}, {10, 10, 10});
    ContactLog* log = nullptr;
    GameObject* probe = MakeProbe(log);
    world.Run(0.1);
    probe->transform()->SetPosition({2, 1, 0});  // still wholly inside
    world.Run(0.1);
    EXPECT_EQ(log->events, Events{"TriggerEnter hall"});

    // The probe's nearest point is now at x = 6.5, 1.5 m outside the hall.
    probe->transform()->SetPosition({7, 1, 0});
    world.Run(0.1);
    EXPECT_EQ(log->events, (Events{"TriggerEnter hall", "TriggerExit hall"}));
}

// The monster's far sensor is wide and always moving: the world's bounds for it reach ahead, and must
// never make it late. Every frame, what it has been told is inside is what the geometry says.
TEST_F(PhysicsContactTest, AWideSensorSweptBackAndForthKnowsWhoIsInsideEveryFrame) {
    // Used for the sensor's radius and again in the geometry check below, so the two cannot drift
    // apart.
    constexpr float kReach = 6;
    GameObject* walker = physics_scene::MakeWalker("walker", {0, 1, 0}, {6, 0, 0});
    GameObject* sensor = GameObject::Create("sensor", walker);
    auto* reach = sensor->AddComponent<SphereCollider>();
    reach->SetTrigger(true);
    reach->SetRadius(kReach);
    auto* log = sensor->AddComponent<ContactLog>();
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 10; ++i) {  // from x = 8 to 35, out of reach where the walk starts and ends
        // Even boxes have their near face 4 m from the path and odd ones 2.5 m, so the sensor
        // reaches them all and the walker's own capsule none.
        const Vector3 at(8.0f + 3.0f * static_cast<float>(i), 1, i % 2 ? 3.0f : -4.5f);
        boxes.push_back(physics_scene::MakeBox("box " + std::to_string(i), at, {1, 1, 1}));
    }
    // Rebuilt by replaying the log: an enter adds a name, an exit removes it. `heard` is the next
    // unread event, so each one is applied once. This relies on the box names being unique.
    std::vector<std::string> inside;
    size_t heard = 0;
    int wrong = 0;
    for (int frame = 0; frame < 720; ++frame) {  // 36 m out and back
        // At 60 frames a second, 360 frames are 6 s, or 36 m at 6 m/s. The same number back
        // returns the walker to its start.
        if (frame == 360) walker->GetComponent<physics_scene::Walker>()->velocity = {-6, 0, 0};
        world.Frame();
        for (; heard < log->events.size(); ++heard) {
            const std::string& event = log->events[heard];
            // The prefixes are cut by length, 13 characters with the space here and 12 for the
            // exit, leaving the box's name.
            if (event.starts_with("TriggerEnter "))
                inside.push_back(event.substr(13));
            else
                std::erase(inside, event.substr(12));
        }
        const Vector3 centre = sensor->transform()->position();
        for (const GameObject* box : boxes) {
            const Vector3 middle = box->transform()->position();
            // Clamping gives the point of an unturned box closest to the sensor's centre. For box
            // 0 and a sensor at (8, 1, 0) that is (8, 1, -4), 4 m away, so apart is 4 - 6 = -2. It
            // would not hold for a rotated box.
            const Vector3 nearest = glm::clamp(centre, middle - 0.5f, middle + 0.5f);
            const float apart = glm::length(centre - nearest) - kReach;
            const bool told = std::find(inside.begin(), inside.end(), box->name()) != inside.end();
            // Within 0.05 m of the boundary either answer is accepted, which leaves room for the
            // margin a trigger keeps before it leaves.
            if ((apart < -0.05f && !told) || (apart > 0.05f && told)) {
                ADD_FAILURE() << box->name() << " at frame " << frame << ", " << apart << " m apart, told "
                              << (told ? "inside" : "outside");
                // Ends the test at the fifth mismatch, as one lasting error would otherwise be
                // reported for hundreds of frames.
                if (++wrong == 5) return;
            }
        }
    }
    EXPECT_TRUE(inside.empty());
    // A lower bound, because a box passed on both legs gives four events but one still in reach at
    // the turn, such as the last at x = 35, gives two.
    EXPECT_GE(log->events.size(), 2 * boxes.size());
}

TEST_F(PhysicsContactTest, MovedAwayByCodeAContactEndsAndMovedBackItBeginsAgain) {
    // With zero velocity the Walker adds nothing, so the monster moves only when SetPosition is
    // called.
    GameObject* monster = physics_scene::MakeWalker("monster", {0, 0, 0}, {0, 0, 0});
    // A pick-up held in place by a kinematic body, touched through its trigger.
    GameObject* pickup = GameObject::Create("pickup");
    pickup->transform()->SetPosition({0.3f, 0, 0});
    pickup->AddComponent<Rigidbody>()->SetKinematic(true);
    auto* reach = pickup->AddComponent<SphereCollider>();
    reach->SetTrigger(true);
    reach->SetRadius(0.3f);
    auto* log = pickup->AddComponent<ContactLog>();
    world.Run(1);

    monster->transform()->SetPosition({10, 0, 0});  // right through it and far beyond
    // Each jump needs its own run. Two moves in a row would leave the monster where it began, with
    // no step in which the pair was apart.
    world.Run(0.2);
    monster->transform()->SetPosition({0, 0, 0});
    world.Run(0.2);
    EXPECT_EQ(log->events, (Events{"TriggerEnter monster", "TriggerExit monster", "TriggerEnter monster"}));
}

TEST_F(PhysicsContactTest, DestroyingEitherSideMidContactSendsNothingFurther) {
    for (const std::string doomed : {"ground", "ball"}) {
        SCOPED_TRACE(doomed);
        GameObject* ground = physics_scene::MakeBox("ground", {0, -0.5f, 0}, {4, 1, 4});
        auto* groundLog = ground->AddComponent<ContactLog>();
        GameObject* ball = physics_scene::MakeBall("ball", {0, 1, 0}, 0.5f);
        auto* ballLog = ball->AddComponent<ContactLog>();
        // A Ref rather than a plain pointer, so that the check below can tell whether the survivor
        // still exists before reading its log.
        Ref<ContactLog> survivorLog = doomed == "ground" ? ballLog : groundLog;
        world.Run(1);
        ASSERT_EQ(ballLog->events, Events{"CollisionEnter ground"});

        Destroy(doomed == "ground" ? ground : ball);
        // When the ground is gone the ball falls on and meets nothing, so its one event has to
        // remain the only one.
        world.Run(1);

        ASSERT_TRUE(survivorLog);
        EXPECT_EQ(survivorLog->events.size(), 1u);
        // The next round makes objects of the same names in the same place, so the survivor must
        // go as well.
        Destroy(survivorLog->gameObject());
        world.Frame();
    }
}

// Switches a volume off at the touch: its own, as a utility crashing does, or the other side's.
class SwitchOffAtTouch : public Behaviour {
public:
    bool own = true;
    // Runs while the contact is still being announced, so the collider goes off before later
    // listeners have been told.
    void OnCollisionEnter(const Collision& collision) override {
        (own ? GetComponent<Collider>() : collision.collider)->SetEnabled(false);
    }
};

// An announced contact must reach both objects even if the first listener disables one of the
// colliders. With a collider off the ball falls through, so each log also has to stay at one enter
// for the rest of the second.
TEST_F(PhysicsContactTest, BothSidesHearOfAContactWhateverTheFirstReactionSwitchesOff) {
    struct Case {
        const char* reacting;  // the ground is made first and hears first
        bool own;
    };
    for (const Case c :
         {Case{"ground", true}, Case{"ground", false}, Case{"ball", true}, Case{"ball", false}}) {
        SCOPED_TRACE(std::string(c.reacting) + (c.own ? " switches itself off" : " switches the other off"));
        GameObject* ground = physics_scene::MakeBox("ground", {0, -0.5f, 0}, {4, 1, 4});
        GameObject* ball = physics_scene::MakeBall("ball", {0, 1, 0}, 0.5f);
        // The reaction comes before the log on its object, so its own side's later listeners hear too.
        (std::string(c.reacting) == "ground" ? ground : ball)->AddComponent<SwitchOffAtTouch>()->own = c.own;
        auto* groundLog = ground->AddComponent<ContactLog>();
        auto* ballLog = ball->AddComponent<ContactLog>();
        world.Run(1);
        EXPECT_EQ(groundLog->events, Events{"CollisionEnter ball"});
        EXPECT_EQ(ballLog->events, Events{"CollisionEnter ground"});
        Destroy(ground);
        Destroy(ball);
        world.Frame();
    }
}

}  // namespace
