/*
 * Makes one attempt to create an enemy at its point, either in Start or when a timer as long as
 * the level countdown runs out. Start picks the template and sets the timer; Update counts it down
 * and calls SpawnEnemy, which checks the time of day and the mode before it creates, turns and
 * places the enemy. Update then follows the level's enemy counts and lights a highlight on a
 * standing enemy when two are left.
 */
#include "game/enemies/EnemySpawnPoint.h"

#include <limits>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/core/LevelDataClass.h"
#include "game/core/LevelManager.h"
#include "game/core/UpgradesManager.h"
#include "game/enemies/ApcLandingPlatform.h"
#include "game/enemies/Enemy.h"

namespace Marnivo {

namespace {

constexpr float kAirdropHeight = 10;  // world height, whatever the point's own

bool RelaxedMode() {
    return GameManager::gm && GameManager::gm->relaxedMode();
}

bool LevelTasksDone() {
    const LevelManager* levels = LevelManager::Instance();
    return levels && levels->IsLevelTasksDone();
}

}  // namespace

void EnemySpawnPoint::Start() {
    if (dummyObject) engine::Destroy(dummyObject.get());
    if (highlightObject) highlightObject->SetActive(false);
    switch (enemyType) {
        case EnemyType::tank:
            templateLink = tankTemplate;
            break;
        case EnemyType::apc:
            templateLink = apcTemplate;
            break;
        case EnemyType::apcMini:
            templateLink = apcMiniTemplate;
            break;
        case EnemyType::none:
            break;
    }
    if (spawnOnStart) {
        SpawnEnemy();
        return;
    }
    // The same length as the countdown's timed phase.
    if (const LevelManager* levels = LevelManager::Instance()) lvl = levels->GetCurrentLevel();
    const float upgrade = UpgradesManager::instance ? UpgradesManager::instance->TimerValue() : 0.0f;
    spawnTimer =
        RelaxedMode() ? std::numeric_limits<float>::infinity() : static_cast<float>(lvl.levelTime) + upgrade;
}

void EnemySpawnPoint::Update() {
    if (!spawnOnStart && !triedToSpawn) {
        spawnTimer -= engine::Time::deltaTime();
        // The timer is infinite in relaxed mode and never runs down, so there the finished level
        // tasks trigger the spawn instead.
        if (spawnTimer <= 0 || (RelaxedMode() && LevelTasksDone())) SpawnEnemy();
    }
    UpdateHighlight();
}

// The point must be active for both the time of day and the mode. Without a LevelManager it counts
// as day. For hard2 the time of day alone decides, and free mode never spawns.
bool EnemySpawnPoint::isOkToSpawn() const {
    const LevelManager* levels = LevelManager::Instance();
    const bool night = levels && levels->GetCurrentLevel().dayTime == DayNightTime::Night;
    if (night ? !activeNight : !activeDay) return false;
    const LevelModeEnum mode = LevelDataClass::levelMode;
    if (mode == LevelModeEnum::normal && !activeNormal) return false;
    if (mode == LevelModeEnum::hard1 && !activeHM1) return false;
    return mode != LevelModeEnum::free;
}

void EnemySpawnPoint::SpawnEnemy() {
    // Set before the checks, so a refusal or a missing template is final; otherwise Update would
    // try again, and repeat the warning, on every frame.
    triedToSpawn = true;
    if (!isOkToSpawn()) return;
    if (!templateLink) {
        engine::Debug::LogWarning("No enemy template for spawn point " + gameObject()->name() +
                                  " (enemy type " + ToString(enemyType) + ")");
        return;
    }
    engine::Transform* point = transform();
    engine::GameObject* enemy = engine::Instantiate(templateLink, point->position(), point->rotation());
    if (!enemy) return;
    engine::Vector3 euler = enemy->transform()->eulerAngles();
    // Turns the enemy by a random whole number of degrees from the point's heading. The angles are
    // kept because the landing platform takes the same ones.
    euler.y += static_cast<float>(engine::Random::Range(-180, 180));
    enemy->transform()->SetEulerAngles(euler);
    Enemy* stats = enemy->GetComponent<Enemy>();

    if (spawnMode == SpawnMode::airdrop) {
        engine::GameObject* landing =
            engine::Instantiate(landingTemplate, point->position(), point->rotation());
        engine::Ref<ApcLandingPlatform> platform;
        if (landing) {
            landing->transform()->SetEulerAngles(euler);
            // Attached while both are still at the point, so that lifting the enemy below carries
            // the platform up with it and the descent brings both down.
            landing->SetParent(enemy, true);
            platform = landing->GetComponent<ApcLandingPlatform>();
        }
        const engine::Vector3 ground = point->position();
        // A point at (3, 0, 5) puts the enemy at (3, 10, 5), from where it sinks to 0 in 4 to 6
        // seconds. A point at height 4 leaves a drop of 6.
        enemy->transform()->SetPosition({ground.x, kAirdropHeight, ground.z});
        engine::Tweening().MoveY(enemy, ground.y, engine::Random::Range(4.0f, 6.0f), engine::Ease::Linear,
                                 [platform] {
                                     // Held as a Ref because the platform may be missing, or gone
                                     // by the time the enemy lands.
                                     if (platform) platform->OnLanded();
                                 });
    }

    enemy->SetParent(gameObject(), true);
    // Stays true for good, so it still records the spawn when the enemy object itself no longer
    // exists.
    spawned_ = true;
    spawnedEnemy_ = enemy;
    if (stats)
        stats->EnemyInit();
    else
        engine::Debug::LogWarning("Enemy template " + templateLink.name() + " has no Enemy component");
}

void EnemySpawnPoint::UpdateHighlight() {
    if (spawned_ && !highlightTriggered &&
        LevelDataClass::enemiesCount - LevelDataClass::enemiesDestroyed == 2) {
        // Set even if the conditions below fail, so the point gets a single chance: with 10
        // enemies, the first update that sees 8 destroyed.
        highlightTriggered = true;
        if (highlightObject && EnemyStillStanding() && EnemyPhaseBegun()) highlightObject->SetActive(true);
    }
    // Puts the highlight out once the enemy's collider is off. It does not light again, since
    // highlightTriggered stays set.
    if (highlightTriggered && highlightObject && highlightObject->activeSelf() && spawnedEnemy_ &&
        !EnemyStillStanding())
        highlightObject->SetActive(false);
}

bool EnemySpawnPoint::EnemyPhaseBegun() const {
    // The same condition that starts the spawn in Update. The timer is no longer counted after the
    // attempt, so one that ran out stays at or below zero.
    return spawnTimer <= 0 || (RelaxedMode() && LevelTasksDone());
}

// A crashed enemy's volume is off, as a crashed building's is.
bool EnemySpawnPoint::EnemyStillStanding() const {
    engine::GameObject* enemy = spawnedEnemy_.get();
    const engine::Collider* volume = enemy ? enemy->GetComponent<engine::Collider>() : nullptr;
    // An enemy without a collider counts as fallen and is therefore never highlighted.
    return volume && volume->enabled();
}

}  // namespace Marnivo
