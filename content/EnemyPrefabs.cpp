/*
 * Turns the enemy kinds of the content into prefabs that the spawn points can instantiate. Each
 * prefab wraps a lambda that assembles one enemy: collider and model first, then the statistics,
 * the destructible, and last the guns, which need the enemy component and the base to exist. Guns
 * and laser turrets carry prefabs of their own for what they fire, so a shot is described here but
 * created later. The lambdas capture their data by value, which lets a prefab outlive the
 * parameters it was made from.
 */
#include "content/EnemyPrefabs.h"

#include <string>

#include "engine/animation/AimConstraint.h"
#include "engine/animation/LookAtConstraint.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Projectile.h"
#include "game/city/BuildingController.h"
#include "game/enemies/ApcLandingPlatform.h"
#include "game/enemies/Bullet.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyWeapon.h"
#include "game/enemies/LaserShotMover.h"
#include "game/enemies/TurboLaser.h"

namespace Marnivo {

namespace {

// Lengths are in world units, the same ones the enemy kinds use for their boxes.
constexpr float kShotRadius = 0.1f;
constexpr float kBarrelLength = 0.5f;
constexpr float kTurretHeight = 0.25f;
constexpr float kLaserAbove = 0.5f;  // the laser turret sits clear of its carrier's box
constexpr float kShuteHeight = 3;
constexpr int kEngines = 4;

// An empty marker for effects: headless, an effect is just an object that comes and goes.
engine::Prefab Effect(const char* name) {
    // The name is all that tells one effect from another, since the builder adds nothing to the
    // object.
    return engine::Prefab(name, [](engine::GameObject&) {});
}

// A small trigger that flies on the game's own projectile component.
void ShotVolume(engine::GameObject& shot) {
    // Shared by bullets and laser bolts, so a change of radius or of trigger behaviour here
    // affects both.
    auto* volume = shot.AddComponent<engine::SphereCollider>();
    volume->SetRadius(kShotRadius);
    volume->SetTrigger(true);
    shot.AddComponent<engine::Projectile>();
}

engine::Prefab BulletTemplate(const EnemyKind& kind) {
    // The kind is copied into the lambda because the caller's reference may be gone by the time a
    // shot is fired. Speed and the building rule come from that copy, so each kind's bullets keep
    // their own values.
    return engine::Prefab(std::string("Bullet ") + ToString(kind.type), [kind](engine::GameObject& shot) {
        ShotVolume(shot);
        auto* bullet = shot.AddComponent<Bullet>();
        bullet->speed = kind.bulletSpeed;
        bullet->hitBuildings = kind.hitBuildings;
        bullet->hitFX = Effect("BulletHit");
    });
}

engine::Prefab LaserBoltTemplate() {
    return engine::Prefab("LaserBolt", [](engine::GameObject& bolt) {
        ShotVolume(bolt);
        bolt.AddComponent<LaserShotMover>()->explosion = Effect("LaserHit");
    });
}

// Builds one gun as a chain under the base: gun, turret, barrel, muzzle, flash. Each link is
// placed relative to the one before, so turning the turret or the barrel carries the muzzle and
// its flash along. The weapon keeps a reference to each moving part.
void AddGun(engine::GameObject* base, Enemy* enemy, const EnemyKind& kind, int index) {
    // A single gun sits on the centre line. With two guns on a kind 2 wide, gun 0 stands at -0.5
    // and gun 1 at 0.5, a quarter of the width to each side.
    const float side = kind.guns > 1 ? (index == 0 ? -0.25f : 0.25f) * kind.width : 0;
    engine::GameObject* gun = engine::GameObject::Create("Gun " + std::to_string(index), base);
    // The enemy's box spans from 0 to its height, so this puts the gun on the roof.
    gun->transform()->SetLocalPosition({side, kind.height, 0});
    auto* range = gun->AddComponent<engine::SphereCollider>();
    range->SetRadius(kind.gunRange);
    // The engagement volume must be a trigger: as a solid sphere of gunRange it would be an
    // obstacle far larger than the enemy.
    range->SetTrigger(true);
    auto* weapon = gun->AddComponent<EnemyWeapon>();
    weapon->_enemy = enemy;
    weapon->bullet = BulletTemplate(kind);

    engine::GameObject* turret = engine::GameObject::Create("Turret", gun);
    turret->AddComponent<engine::AimConstraint>();
    engine::GameObject* barrel = engine::GameObject::Create("Barrel", turret);
    barrel->transform()->SetLocalPosition({0, kTurretHeight, 0});
    barrel->AddComponent<engine::LookAtConstraint>();
    // The muzzle stands clear of the enemy's own box, so a bullet that buildings stop is not stopped
    // by its own gun.
    engine::GameObject* muzzle = engine::GameObject::Create("Muzzle", barrel);
    // For a kind 1.4 long this is 0.5 + 0.7 = 1.2 ahead of the barrel, while the box ends 0.7 from
    // its centre.
    muzzle->transform()->SetLocalPosition({0, 0, kBarrelLength + kind.length / 2});
    engine::GameObject* flash = engine::GameObject::Create("MuzzleFire", muzzle);
    weapon->turret = turret;
    weapon->barrel = barrel;
    weapon->muzzle = muzzle;
    weapon->muzzleFire = flash;
}

void AddLaserTurret(engine::GameObject& root, const EnemyKind& kind, float cooldown) {
    engine::GameObject* object = engine::GameObject::Create("LaserTurret", &root);
    // The turret hangs on the root beside the base, so its height counts from the ground: a kind
    // 0.7 high carries it at 0.7 + 0.5 = 1.2.
    object->transform()->SetLocalPosition({0, kind.height + kLaserAbove, 0});
    auto* laser = object->AddComponent<TurboLaser>();
    laser->shot = LaserBoltTemplate();
    laser->shotCooldown = cooldown;
}

// Returns the prefab for one kind. The looks and the paint are captured as well, because the model
// box is made anew for each instance.
engine::Prefab EnemyTemplate(const EnemyKind& kind, float laserCooldown, const CityLooks& looks,
                             const engine::MaterialPtr& paint) {
    return engine::Prefab(ToString(kind.type), [kind, laserCooldown, looks, paint](engine::GameObject& root) {
        root.SetTag("Building");
        auto* box = root.AddComponent<engine::BoxCollider>();
        box->SetSize({kind.width, kind.height, kind.length});
        // Raising the centre by half the height rests the box on the root's origin: at height 0.7
        // the centre is 0.35 and the box spans 0 to 0.7. An enemy can then be placed by its ground
        // point.
        box->SetCenter({0, kind.height / 2, 0});

        engine::GameObject* base = engine::GameObject::Create("Base", &root);
        looks.Box(base, "Model", {kind.width, kind.height, kind.length}, paint);

        // Added before the guns, since each weapon stores this pointer.
        auto* enemy = root.AddComponent<Enemy>();
        enemy->enemyBase = base;
        enemy->bulletDamageNormal = kind.bulletDamageNormal;
        enemy->bulletDamageHM1 = kind.bulletDamageHM1;
        enemy->bulletDamageHM2 = kind.bulletDamageHM2;
        enemy->bulletScatter = kind.bulletScatter;
        enemy->shotsPerMinute = kind.shotsPerMinute;
        enemy->shotsInClip = kind.shotsInClip;
        enemy->reloadTime = kind.reloadTime;

        // The crash hides the base, which silences the guns on it.
        auto* destructible = root.AddComponent<BuildingController>();
        destructible->objectType = LevelTaskType::Enemies;
        destructible->hitPoints = kind.hitPoints;
        destructible->scoreValue = kind.scoreValue;
        destructible->destroySound = "Explosion";
        BuildingStruct stage;
        stage.buildingMesh = base;
        stage.hpTrigger = 0;
        destructible->buildingParts.push_back(stage);

        // A kind with zero guns skips the loop and still makes a valid, unarmed enemy.
        for (int gun = 0; gun < kind.guns; ++gun) AddGun(base, enemy, kind, gun);
        if (kind.laserTurret) AddLaserTurret(root, kind, laserCooldown);
    });
}

engine::Prefab LandingTemplate(const CityLooks& looks, const engine::MaterialPtr& paint) {
    return engine::Prefab("LandingPlatform", [looks, paint](engine::GameObject& root) {
        auto* platform = root.AddComponent<ApcLandingPlatform>();
        looks.Box(&root, "Deck", {1.6f, 0.1f, 2.0f}, paint, -0.1f);
        engine::GameObject* shute = engine::GameObject::Create("Shute", &root);
        shute->transform()->SetLocalPosition({0, kShuteHeight, 0});
        platform->shute = shute;
        for (int k = 0; k < kEngines; ++k) {
            engine::GameObject* engineObject =
                engine::GameObject::Create("Engine " + std::to_string(k), &root);
            // The remainder picks the side and the quotient the end: engine 0 goes to (-0.7,
            // -0.9), 1 to (0.7, -0.9), 2 to (-0.7, 0.9) and 3 to (0.7, 0.9). This covers the
            // corners for four engines, so another count needs another formula.
            engineObject->transform()->SetLocalPosition({k % 2 ? 0.7f : -0.7f, 0, k / 2 ? 0.9f : -0.9f});
            platform->engines.emplace_back(engineObject);
        }
    });
}

}  // namespace

// Sorts the prefabs into named slots by type. A type without an entry leaves its slot
// default-constructed, and if a type occurs twice the later entry wins.
EnemyTemplates MakeEnemyTemplates(const EnemyParameters& enemies, CityLooks& looks) {
    EnemyTemplates templates;
    // One material is made before the loop and shared by all the kinds.
    const engine::MaterialPtr armour = looks.Plain("Enemy armour", {0.3f, 0.36f, 0.25f, 1});
    for (const EnemyKind& kind : enemies.kinds) {
        engine::Prefab made = EnemyTemplate(kind, enemies.laserShotCooldown, looks, armour);
        switch (kind.type) {
            case EnemyType::apcMini:
                templates.apcMini = made;
                break;
            case EnemyType::apc:
                templates.apc = made;
                break;
            case EnemyType::tank:
                templates.tank = made;
                break;
            // There is no slot for none, so such an entry is dropped.
            case EnemyType::none:
                break;
        }
    }
    templates.landing = LandingTemplate(looks, looks.Plain("Landing platform", {0.45f, 0.45f, 0.4f, 1}));
    return templates;
}

}  // namespace Marnivo
