/*
 * Tests a level camera that swings in behind a monster: how its speed ramps up, where it settles
 * and what makes it move. Tests edit the settings first and then call Build, which makes the root
 * object, ticks once and creates the monster and the camera. Each tick is 0.02 s, so step counts
 * convert directly to seconds.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/core/MonsterSelector.h"
#include "game/monster/CameraController.h"
#include "support/RootObject.h"
#include "support/TestWorld.h"

using namespace Marnivo;

namespace {

// The level camera behind a monster standing at (3, 0, 5) and facing +x; the camera starts at the
// origin looking along +z.
class CameraControllerTest : public ::testing::Test {
protected:
    void Build() {
        testing_support::MakeRootObject(data);
        // This tick passes before the camera exists, so it is not part of the steps a test counts.
        world.runtime.Tick(kStep);
        engine::World::BuildScope scope(engine::World::Current());
        engine::GameObject* selector = engine::GameObject::Create("Monsters");
        selector->AddComponent<MonsterSelector>();
        monster = engine::GameObject::Create("Monster", selector)->transform();
        monster->SetPosition({3, 0, 5});
        monster->SetEulerAngles({0, 90, 0});
        camera = engine::GameObject::Create("Camera")->AddComponent<CameraController>();
    }
    // Frames of one physics step each.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) world.runtime.Tick(kStep);
    }
    CameraSettings& Settings() { return data.monsters[0].cameraSettings; }
    engine::Transform& View() { return *camera->transform(); }

    static constexpr float kStep = 0.02f;
    testing_support::TestWorld world;
    testing_support::RootData data;
    engine::Transform* monster = nullptr;
    CameraController* camera = nullptr;
};

TEST_F(CameraControllerTest, TheSwingSpeedRisesOverTheStartPhaseThenHolds) {
    Build();
    // Further steps, speed after them: 1 s and 2 s in, the speed is 3.5 and 5.
    const std::pair<int, float> cases[] = {{1, 2.03f}, {49, 3.5f}, {50, 5}, {100, 5}};
    // Steps add up over the rows to 1, 50, 100 and 200, or 0.02, 1, 2 and 4 s. The speed climbs
    // from 2 by 1.5 per second, which gives 2.03 after the first step and 5 from 2 s on.
    for (auto [steps, speed] : cases) {
        Steps(steps);
        EXPECT_NEAR(camera->speed(), speed, 1e-4) << engine::Time::time();
    }
}

TEST_F(CameraControllerTest, WithoutAStartPhaseTheFullSpeedAppliesAtOnce) {
    Settings().startSmoothTime = 0;
    Build();
    Steps(1);
    EXPECT_EQ(camera->speed(), 5);
}

TEST_F(CameraControllerTest, ASwingOfAWholeStepOrMoreJumpsBehindTheMonster) {
    Settings().startSmoothTime = 0;
    Settings().smoothSpeed = 60;  // 1.2 of the way in one step: taken as all of it
    Build();
    Steps(1);
    // From (3, 0, 5), 2 units back along the facing +x and 2 up give (1, 2, 5).
    const engine::Vector3 expected =
        engine::Vector3(3, 0, 5) - engine::Vector3(1, 0, 0) * 2.0f + engine::Vector3(0, 2, 0);
    EXPECT_NEAR(glm::distance(View().position(), expected), 0, 1e-5);
    // The camera aims 1 unit above the monster's origin, not at the origin itself.
    const engine::Vector3 look = glm::normalize(engine::Vector3(3, 1, 5) - expected);
    EXPECT_NEAR(glm::distance(View().forward(), look), 0, 1e-5);
}

TEST_F(CameraControllerTest, BehindAStillMonsterTheCameraSettlesAtItsDistanceAndHeight) {
    Settings().elevation = 3;
    Settings().distance = 4;
    Settings().pitch = 1.5f;
    Build();
    Steps(500);
    const engine::Vector3 settled = View().position();
    // Ten more steps show that the camera has come to rest and is not still creeping closer.
    Steps(10);
    EXPECT_NEAR(glm::distance(View().position(), settled), 0, 1e-4);

    const engine::Vector3 origin{3, 0, 5};
    // With the height of 3 taken off, what remains is the horizontal offset, whose length must be
    // 4.
    const engine::Vector3 back = settled - origin - engine::Vector3(0, 3, 0);  // -d x distance
    EXPECT_NEAR(glm::length(back), 4, 1e-4);
    EXPECT_LT(back.x, -1);  // behind: the monster faces +x
    EXPECT_NEAR(back.z, 0, 1e-3);
    const engine::Vector3 look = glm::normalize(origin + engine::Vector3(0, 1.5f, 0) - settled);
    EXPECT_NEAR(glm::distance(View().forward(), look), 0, 1e-5);
}

TEST_F(CameraControllerTest, TheCameraFollowsOnlyInPhysicsSteps) {
    Build();
    Steps(10);
    const engine::Vector3 at = View().position();
    // At time scale 0 the ticks go on without physics steps, so even a moved monster must leave
    // the camera exactly in place.
    engine::Time::SetTimeScale(0);
    monster->SetPosition({20, 0, 20});
    Steps(10);
    EXPECT_EQ(View().position(), at);
}

}  // namespace
