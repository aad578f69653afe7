#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/core/Level.h"
#include "game/enemies/EnemyType.h"
#include "game/enemies/SpawnMode.h"

namespace Marnivo {

// A place where one enemy appears, in the modes and times of day the point allows: at level start,
// or once the timed phase is over, standing on the spot or dropped from the sky. When only two
// enemies are left in the level, the point shows a marker over its enemy until it is crashed.
class EnemySpawnPoint : public engine::Behaviour {
public:
    EnemyType enemyType = EnemyType::apc;
    SpawnMode spawnMode = SpawnMode::none;
    bool spawnOnStart = false;
    bool activeDay = true;
    bool activeNight = true;
    bool activeNormal = true;
    bool activeHM1 = true;
    engine::Prefab apcMiniTemplate;
    engine::Prefab apcTemplate;
    engine::Prefab tankTemplate;
    engine::Prefab landingTemplate;
    engine::Ref<engine::GameObject> dummyObject;
    engine::Ref<engine::GameObject> highlightObject;

    void Start() override;
    void Update() override;

    // The point's one attempt to create its enemy.
    void SpawnEnemy();
    // Whether the point takes part in the current mode and time of day.
    bool isOkToSpawn() const;

    bool spawned() const { return spawned_; }
    engine::GameObject* spawnedEnemy() const { return spawnedEnemy_.get(); }

private:
    void UpdateHighlight();
    bool EnemyPhaseBegun() const;
    bool EnemyStillStanding() const;

    engine::Prefab templateLink;
    float spawnTimer = 0;
    bool triedToSpawn = false;
    bool spawned_ = false;
    bool highlightTriggered = false;
    engine::Ref<engine::GameObject> spawnedEnemy_;
    Level lvl;
};

}  // namespace Marnivo
