#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/city/BonusSettings.h"

namespace Marnivo {

// Drops the bonuses of a crash in the level scene: each bonus glides a little way outwards and up.
class BonusSpawner : public engine::Behaviour {
public:
    static engine::Ref<BonusSpawner> instance;

    std::vector<std::shared_ptr<BonusSettings>> bonusSettings;  // in drop order, one per bonus type

    void Awake() override;

    static void SpawnAllBonuses(LevelTaskType taskType, const engine::Vector3& position);
    static void SpawnBonuses(BonusType bonusType, LevelTaskType taskType, const engine::Vector3& position);

    // What was dropped and collected so far in this scene, per bonus type (for the run's report).
    static int DroppedCount(BonusType type);
    static int CollectedCount(BonusType type);
    static void NoteCollected(BonusType type);

private:
    static BonusSpawner* Registered();
    void Drop(BonusType bonusType, LevelTaskType taskType, const engine::Vector3& position);

    std::map<BonusType, std::shared_ptr<BonusSettings>> settings;
    bool built = false;
    std::map<BonusType, int> dropped;
    std::map<BonusType, int> collected;
};

}  // namespace Marnivo
