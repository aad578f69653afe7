/*
 * Fires an enemy's gun at the monster while the monster is inside the trigger volume. Start points
 * the turret and barrel constraints at the monster's target dummy and fills the clip; the trigger
 * callbacks switch engaged_ on and off. Update calls Fire while engaged and counts down the
 * reload, and Fire keeps to the rate, creates the bullet and starts the reload after the last shot
 * of a clip. Rate, scatter, damage and clip size are read from the Enemy at each use, so they are
 * not cached here.
 */
#include "game/enemies/EnemyWeapon.h"

#include "engine/animation/AimConstraint.h"
#include "engine/animation/LookAtConstraint.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/core/GameManager.h"
#include "game/core/MonsterSelector.h"
#include "game/enemies/Bullet.h"
#include "game/enemies/Enemy.h"
#include "game/monster/PlayerColliderScript.h"

namespace Marnivo {

namespace {

constexpr float kBarrelRoll = 180;

bool Paused() {
    return GameManager::gm && GameManager::gm->pauseMode;
}

// Calls SetActive only on a real change, since Fire asks for the muzzle flash at every shot.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace

void EnemyWeapon::Start() {
    engine::GameObject* player = MonsterSelector::Player();
    const PlayerColliderScript* monster = player ? player->GetComponent<PlayerColliderScript>() : nullptr;
    if (monster) target = monster->targetDummy;
    engine::Transform* aimPoint = target ? target->transform() : nullptr;
    // The parts follow the monster by themselves; the gun never turns them.
    if (auto* lookAt = barrel ? barrel->GetComponent<engine::LookAtConstraint>() : nullptr) {
        lookAt->sources = {{aimPoint, 1}};
        lookAt->roll = kBarrelRoll;
    }
    if (auto* aim = turret ? turret->GetComponent<engine::AimConstraint>() : nullptr)
        aim->sources = {{aimPoint, 1}};
    engaged_ = false;
    if (_enemy) clipAmmo_ = _enemy->shotsInClip;
    SetShown(muzzleFire, false);
}

void EnemyWeapon::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->CompareTag("Vorgan")) engaged_ = true;
}

// Leaving stops the fire but not a running reload, which Update counts down whether engaged or
// not.
void EnemyWeapon::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject()->CompareTag("Vorgan")) return;
    engaged_ = false;
    SetShown(muzzleFire, false);
}

void EnemyWeapon::Update() {
    if (Paused()) return;  // no fire, and the reload stands still too
    const Enemy* enemy = _enemy.get();
    // Fire dereferences _enemy without a check of its own, so it must be called only behind this
    // one.
    if (engaged_ && enemy && enemy->enemyBase && enemy->enemyBase->activeInHierarchy()) Fire();
    if (reloadTimer_ > 0) {
        reloadTimer_ -= engine::Time::deltaTime();
        if (reloadTimer_ <= 0) {
            reloadTimer_ = 0;
            if (enemy) clipAmmo_ = enemy->shotsInClip;
        }
    }
}

void EnemyWeapon::Fire() {
    const Enemy& enemy = *_enemy;
    // A rate of 0 never fires (content refuses it, but a scene may still hold one).
    if (enemy.shotsPerMinute <= 0) return;
    // 120 shots a minute give 0.5 s between two shots.
    const float interval = 60.0f / static_cast<float>(enemy.shotsPerMinute);
    const float now = engine::Time::time();
    if (now - lastShotTime < interval || reloadTimer_ > 0 || !muzzle) return;
    SetShown(muzzleFire, true);

    engine::Transform* from = muzzle->transform();
    if (engine::GameObject* shot = engine::Instantiate(bullet, from->position(), from->rotation())) {
        engine::Vector3 euler = shot->transform()->eulerAngles();
        // With a scatter of 2 the bullet tilts up or down by at most 2 degrees; its sideways aim
        // is left alone.
        euler.x += engine::Random::Range(-enemy.bulletScatter, enemy.bulletScatter);
        shot->transform()->SetEulerAngles(euler);
        if (Bullet* projectile = shot->GetComponent<Bullet>()) projectile->damage = enemy.bulletDamage;
    }
    lastShotTime = now;
    clipAmmo_ -= 1;
    if (clipAmmo_ <= 0) {
        // With a clip of 3 the third shot brings clipAmmo_ to 0 and starts the timer. While it is
        // above 0, Fire returns early; Update refills the clip when it runs out.
        reloadTimer_ = static_cast<float>(enemy.reloadTime);
        SetShown(muzzleFire, false);
    }
}

}  // namespace Marnivo
