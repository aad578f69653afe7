/*
 * Sets the bullet damage from the level mode: hard1 and hard2 have their own values, and every
 * other mode, free included, uses the normal one.
 */
#include "game/enemies/Enemy.h"

#include "game/core/LevelDataClass.h"

namespace Marnivo {

void Enemy::Awake() {
    EnemyInit();
}

void Enemy::EnemyInit() {
    switch (LevelDataClass::levelMode) {
        case LevelModeEnum::hard2:
            bulletDamage = bulletDamageHM2;
            break;
        case LevelModeEnum::hard1:
            bulletDamage = bulletDamageHM1;
            break;
        default:
            bulletDamage = bulletDamageNormal;
            break;
    }
}

}  // namespace Marnivo
