/*
 * Builds the first level's city with the monsters, lets the world run and prints the player's
 * position and the state of the city at intervals. It holds no expectations: its result is the
 * printed table.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "content/CityBuilder.h"
#include "content/MonsterPrefab.h"
#include "content/RootObject.h"
#include "engine/core/World.h"
#include "game/city/BuildingController.h"
#include "game/city/UtilityController.h"
#include "game/core/MonsterSelector.h"
#include "game/core/LevelManager.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"
using namespace Marnivo;
TEST(ZzTmp, Walk) {
    const GameContent& c = testing_support::BundledContent();
    // The list has one entry, so the body runs once, with pilot set.
    for (bool pilot : {true}) {
    testing_support::TestWorld world;
    { engine::World::BuildScope scope(world.runtime.world()); BuildRootObject(c); BuildMonsters(c, nullptr, pilot); BuildCity(c, c.levels[0]); }
    // Fifteen rounds of Run(10), printed as t=10 to t=150.
    for (int s = 0; s < 150; s += 10) {
        world.Run(10);
        auto* m = MonsterSelector::Player();
        int fallenB = 0, utilities = 0;
        for (auto* b : engine::FindObjectsOfType<BuildingController>()) fallenB += !b->IsAlive();
        utilities = engine::FindObjectsOfType<UtilityController>().size();
        // Without a player the position is printed as a default vector.
        auto p = m ? m->transform()->position() : engine::Vector3{};
        std::printf("pilot=%d t=%d pos=(%.1f %.1f %.1f) fallenBuildings=%d utilitiesLeft=%d\n", pilot, s+10, p.x, p.y, p.z, fallenB, utilities);
    }
    }
}
