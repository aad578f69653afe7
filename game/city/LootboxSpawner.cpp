/*
 * Drops chests on a timer. Start prepares the weights and the drop places, then launches a
 * coroutine that waits and calls SpawnLootbox over and over. Each attempt either gives up or draws
 * a box by weight and a place at random, then hands the box and its model to the chest's
 * controller. weightSum has to match the sum of WeightOf over the list, since ChooseLootbox draws
 * against it.
 */
#include "game/city/LootboxSpawner.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "game/city/LootboxController.h"
#include "game/core/SaveRecord.h"
#include "game/ui/hud/UIIngameController.h"

namespace Marnivo {

engine::Ref<LootboxSpawner> LootboxSpawner::instance;

namespace {
engine::StaticReset reset([] { LootboxSpawner::instance = nullptr; });

constexpr float kDropHeight = 3;
constexpr float kModelTilt = -90;  // the chest models lie on their back

// A missing box or a negative weight counts as 0, so such an entry takes no share of the draw.
int32_t WeightOf(const LootboxSpawn& spawn) {
    return spawn.lootbox ? std::max(spawn.lootbox->weight, 0) : 0;
}
}  // namespace

void LootboxSpawner::Awake() {
    instance = this;
}

void LootboxSpawner::Start() {
    std::stable_sort(lootboxSpawns.begin(), lootboxSpawns.end(),
                     [](const LootboxSpawn& a, const LootboxSpawn& b) { return WeightOf(a) < WeightOf(b); });
    weightSum = 0;
    for (const LootboxSpawn& spawn : lootboxSpawns) {
        // Validated before its weight is added, so the sum sees any change that validation makes.
        if (spawn.lootbox) spawn.lootbox->Validate();
        AddToCount(weightSum, WeightOf(spawn));
    }
    for (const auto& point : spawnPoints) {
        if (!point) continue;
        // The position is copied before its marker is destroyed; later drops need only the copy.
        spawnPositions.push_back(point->transform()->position());
        engine::Destroy(point.get());
    }
    spawnPoints.clear();
    if (UIIngameController* hud = UIIngameController::instance.get(); hud && hud->lootboxButton)
        uiButton = hud->lootboxButton->gameObject();
    // Comes last, because the loop relies on the weights and places gathered above.
    StartCoroutine(SpawnLoop());
}

engine::Coroutine LootboxSpawner::SpawnLoop() {
    while (true) {
        // With the defaults the wait is 60 to 120 seconds. It precedes the attempt, so no chest
        // drops the moment a level starts.
        engine::WaitForSeconds wait(spawnInterval + engine::Random::Range(0.0f, spawnRandomAdditive));
        co_await wait;
        SpawnLootbox();
    }
}

// A draw in [0, sum) lands in each box's share of the sum, so every box drops as often as its weight says.
std::shared_ptr<Lootbox> LootboxSpawner::ChooseLootbox() const {
    // With weights 1, 3 and 6 the sum is 10: draw 0 picks the first box, 1 to 3 the second and 4
    // to 9 the third.
    const int32_t draw = engine::Random::Range(0, weightSum);
    int32_t running = 0;
    for (const LootboxSpawn& spawn : lootboxSpawns) {
        AddToCount(running, WeightOf(spawn));
        // The comparison is strict so that a leading entry of weight 0 is passed over on draw 0.
        if (running > draw) return spawn.lootbox;
    }
    return nullptr;
}

void LootboxSpawner::SpawnLootbox() {
    if (engine::GameObject* chest = lastSpawnedChest.get(); chest && chest->activeSelf()) {
        engine::Debug::Log("Chest already spawned");
        return;
    }
    if (uiButton && uiButton->activeSelf()) {
        engine::Debug::Log("Chest already picked up, but not opened");
        return;
    }
    // Nothing is drawn from an empty list or range.
    if (weightSum <= 0) {
        engine::Debug::LogWarning("Cannot spawn null Lootbox");
        return;
    }
    if (spawnPositions.empty()) {
        engine::Debug::LogWarning("Cannot spawn a lootbox: the level has no drop places");
        return;
    }
    // The sum is above 0 here and the draw stays below it, so a box is found as long as the
    // weights are still those summed in Start.
    const std::shared_ptr<Lootbox> lootbox = ChooseLootbox();
    const auto place =
        static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(spawnPositions.size())));
    const engine::Vector3 point = spawnPositions[place] + engine::Vector3{0, kDropHeight, 0};
    engine::GameObject* chest = engine::Instantiate(chestTemplate, point, engine::IdentityRotation());
    // Leaves before the count and lastSpawnedChest change, so a chest that was not made is neither
    // counted nor holds back the next drop.
    if (!chest) return;
    engine::GameObject* model = lootbox->modelTemplate
                                    ? engine::Instantiate(lootbox->modelTemplate, point,
                                                          engine::EulerRotation({kModelTilt, 0, 0}), chest)
                                    : nullptr;
    lastSpawnedChest = chest;
    dropped += 1;
    if (auto* controller = chest->GetComponent<LootboxController>()) {
        controller->chestModel = model;
        controller->lootbox = lootbox;
    }
}

}  // namespace Marnivo
