#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/city/LootboxSpawn.h"

namespace Marnivo {

// Drops a lootbox on a parachute now and then at one of the level's drop places; only one chest is in
// play at a time, so a drop waits while one lies, falls or waits on the HUD button unopened.
class LootboxSpawner : public engine::Behaviour {
public:
    // The most recently created spawner.
    static engine::Ref<LootboxSpawner> instance;

    float spawnInterval = 60;        // seconds of game time before each drop...
    float spawnRandomAdditive = 60;  // ...plus up to this many more, drawn anew each time
    std::vector<LootboxSpawn> lootboxSpawns;
    std::vector<engine::Ref<engine::GameObject>> spawnPoints;  // markers, turned into places at set-up
    engine::Prefab chestTemplate;                              // the carrier: parachute and landing

    void Awake() override;
    void Start() override;

    // One drop attempt.
    void SpawnLootbox();

    // Chests dropped in this scene so far (for the run's report).
    int32_t droppedCount() const { return dropped; }
    const std::vector<engine::Vector3>& dropPlaces() const { return spawnPositions; }

private:
    engine::Coroutine SpawnLoop();
    std::shared_ptr<Lootbox> ChooseLootbox() const;

    std::vector<engine::Vector3> spawnPositions;
    engine::Ref<engine::GameObject> lastSpawnedChest;
    engine::Ref<engine::GameObject> uiButton;
    int32_t weightSum = 0;
    int32_t dropped = 0;
};

}  // namespace Marnivo
