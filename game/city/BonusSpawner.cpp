/*
 * Rolls and creates the bonuses of a crash and keeps tallies per bonus type. The static spawn
 * calls go through Registered, which finds the scene's instance and, on first use, indexes its
 * settings by bonus type; Drop then makes the rolls. The counting calls use the instance directly,
 * and without one they return 0 or do nothing.
 */
#include "game/city/BonusSpawner.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "game/core/LevelDataClass.h"
#include "game/core/SingleInstance.h"

namespace Marnivo {

engine::Ref<BonusSpawner> BonusSpawner::instance;

namespace {
constexpr float kGlideSeconds = 1.5f;
constexpr float kScatter = 3.5f;  // up to 1.75 units either way
}  // namespace

void BonusSpawner::Awake() {
    ClaimSingleInstance(instance, this, "BonusSpawner");
}

BonusSpawner* BonusSpawner::Registered() {
    BonusSpawner* spawner = instance.get();
    if (!spawner) {
        engine::Debug::LogWarning("BonusSpawner not present in the scene");
        return nullptr;
    }
    // Validation has to come before any Drop, because GetTaskSettings copies the counts on its
    // first call. If two assets share a bonus type, the lookup keeps the first.
    if (!spawner->built) {
        for (const auto& asset : spawner->bonusSettings) {
            if (!asset) continue;
            asset->Validate();  // counts from data that skipped the content checks stay within 1..10
            spawner->settings.emplace(asset->bonusType, asset);
        }
        spawner->built = true;
    }
    return spawner;
}

void BonusSpawner::SpawnAllBonuses(LevelTaskType taskType, const engine::Vector3& position) {
    BonusSpawner* spawner = Registered();
    if (!spawner) return;
    for (const auto& asset : spawner->bonusSettings) {
        if (!asset) continue;
        // Only this path holds hearts back in free play; SpawnBonuses drops whatever type it is
        // given.
        if (asset->bonusType == BonusType::Heart && LevelDataClass::levelMode == LevelModeEnum::free)
            continue;
        spawner->Drop(asset->bonusType, taskType, position);
    }
}

void BonusSpawner::SpawnBonuses(BonusType bonusType, LevelTaskType taskType,
                                const engine::Vector3& position) {
    if (BonusSpawner* spawner = Registered()) spawner->Drop(bonusType, taskType, position);
}

void BonusSpawner::Drop(BonusType bonusType, LevelTaskType taskType, const engine::Vector3& position) {
    auto it = settings.find(bonusType);
    if (it == settings.end()) {
        engine::Debug::LogWarning(std::string("Unknown bonus to spawn: ") + ToString(bonusType));
        return;
    }
    BonusSettings& asset = *it->second;
    const BonusSettings::BonusData& data = asset.GetTaskSettings(taskType);
    // With counts 1 and 3 this is Range(1, 4), which gives 1, 2 or 3 tries.
    const int tries = engine::Random::Range(data.minCount, data.maxCount + 1);  // both ends included
    for (int i = 0; i < tries; ++i) {
        // Each try rolls on its own, so a crash may drop nothing or as many bonuses as there are
        // tries.
        if (engine::Random::value() > data.probability) continue;
        engine::GameObject* bonus =
            engine::Instantiate(asset.bonusTemplate, position, engine::IdentityRotation());
        if (!bonus) continue;
        const float a = engine::Random::value();
        const float b = engine::Random::value();
        // A draw of 0 shifts by -1.75 and a draw of 0.5 not at all. The height is doubled, not
        // raised by a fixed amount: from y 0.5 the bonus glides to y 1, and from y 0 it stays
        // level.
        const engine::Vector3 target{position.x + (a - 0.5f) * kScatter, 2 * position.y,
                                     position.z + (b - 0.5f) * kScatter};
        engine::Tweening().Move(bonus, target, kGlideSeconds);
        // Counted only once the object exists, so a failed roll or a failed creation leaves the
        // tally alone.
        dropped[bonusType] += 1;
    }
}

namespace {
// A type that was never counted has no entry and reads as 0.
int CountIn(const std::map<BonusType, int>& counts, BonusType type) {
    auto it = counts.find(type);
    return it == counts.end() ? 0 : it->second;
}
}  // namespace

int BonusSpawner::DroppedCount(BonusType type) {
    return instance ? CountIn(instance->dropped, type) : 0;
}

int BonusSpawner::CollectedCount(BonusType type) {
    return instance ? CountIn(instance->collected, type) : 0;
}

void BonusSpawner::NoteCollected(BonusType type) {
    if (instance) instance->collected[type] += 1;
}

}  // namespace Marnivo
