/*
 * Builds parking spots that each hold a placeholder and checks that one frame later the
 * placeholder has been replaced by a single car made from one of the spot's templates. MakeSpots
 * sets up the spots for both tests; one uses a single template to check the car's name and place,
 * the other uses three to check that the choice varies.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/city/CarRandomizer.h"
#include "support/TestWorld.h"

using namespace Marnivo;

namespace {

// A car model placed a little above and turned under its parking spot.
engine::Prefab CarModel(const std::string& name) {
    // The pose is local, so it shows whether the car keeps its recipe's offset and turn once it
    // hangs under a spot.
    return engine::Prefab(name, [](engine::GameObject& car) {
        car.transform()->SetLocalPosition({0, 0.3f, 0});
        car.transform()->SetLocalEulerAngles({0, 90, 0});
    });
}

class CarRandomizerTest : public ::testing::Test {
protected:
    // Parking spots, each with a placeholder child, built as a scene is.
    std::vector<engine::GameObject*> MakeSpots(int count, const std::vector<engine::Prefab>& models) {
        engine::World::BuildScope scope(engine::World::Current());
        std::vector<engine::GameObject*> spots;
        for (int i = 0; i < count; ++i) {
            engine::GameObject* spot = engine::GameObject::Create("Spot");
            // Spots stand five apart, so a car left at the origin would fail the position check at
            // each spot but the first.
            spot->transform()->SetPosition({5.0f * i, 0, 5});
            engine::GameObject::Create("Placeholder", spot);
            spot->AddComponent<CarRandomizer>()->carTemplates = models;
            spots.push_back(spot);
        }
        return spots;
    }

    testing_support::TestWorld world;
};

TEST_F(CarRandomizerTest, TheOnlyTemplateReplacesThePlaceholderAtItsOwnPlaceUnderTheSpot) {
    const std::vector<engine::GameObject*> spots = MakeSpots(10, {CarModel("Taxi")});
    world.Frame();
    for (engine::GameObject* spot : spots) {
        ASSERT_EQ(spot->children().size(), 1u);
        engine::GameObject* car = spot->children().front();
        EXPECT_EQ(car->name(), "Taxi(Clone)");
        EXPECT_EQ(car->transform()->localPosition(), (engine::Vector3{0, 0.3f, 0}));
        const engine::Vector3 at = car->transform()->position();
        EXPECT_NEAR(at.x, spot->transform()->position().x, 1e-5f);
        EXPECT_NEAR(at.y, 0.3f, 1e-5f);
        EXPECT_NEAR(car->transform()->eulerAngles().y, 90, 1e-3f);
    }
}

TEST_F(CarRandomizerTest, EveryTemplateHasItsTurn) {
    const std::vector<engine::GameObject*> spots =
        MakeSpots(90, {CarModel("Taxi"), CarModel("Van"), CarModel("Bus")});
    world.Frame();
    std::map<std::string, int> picks;
    for (engine::GameObject* spot : spots) {
        ASSERT_EQ(spot->children().size(), 1u);
        picks[spot->children().front()->name()] += 1;
    }
    ASSERT_EQ(picks.size(), 3u);
    // With 90 spots and three models an even draw gives 30 each with a spread of about 4.5, so
    // chance alone hardly ever brings a model down to 10.
    for (const auto& [model, count] : picks) EXPECT_GT(count, 10) << model;  // about 30 each
}

}  // namespace
