#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/CityLooks.h"
#include "content/EnemyPrefabs.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/city/BuildingController.h"
#include "game/core/LevelDataClass.h"
#include "game/core/LevelManager.h"
#include "game/enemies/EnemySpawnPoint.h"
#include "game/monster/MonsterScene.h"
#include "support/ContentFolder.h"

namespace enemy_test {

// A level scene's monster and HUD (level 1 of two: 90 s of countdown plus a 15 s timer upgrade),
// with spawn points under "EnemySpawnPoints" that bring the bundled content's enemies, built by the
// content's own templates.
struct EnemyScene : testing_support::MonsterScene {
    static constexpr int kTimedLevel = 1;  // level 0 is the relaxed one

    EnemyScene() {
        data.levels = testing_support::RootData::DefaultLevels(2);
        data.levels[kTimedLevel].levelTime = 90;
        data.timerUpgrade = {{15}, {}};
    }

    void Start(Marnivo::LevelModeEnum mode, Marnivo::DayNightTime time = Marnivo::DayNightTime::Day,
               int level = kTimedLevel) {
        Marnivo::LevelDataClass::levelMode = mode;
        MakeRoot();
        levels = Marnivo::LevelManager::Instance();
        levels->currentLevel = level;
        levels->levels[level].dayTime = time;
        Build();
        templates = Marnivo::MakeEnemyTemplates(enemies, looks);
        holder = engine::GameObject::Create("EnemySpawnPoints");
    }

    // A point as a level designer places one, configured by `setup` before it wakes.
    Marnivo::EnemySpawnPoint* AddPoint(Marnivo::EnemyType type, const engine::Vector3& at,
                                       const std::function<void(Marnivo::EnemySpawnPoint&)>& setup = {}) {
        engine::World::BuildScope scope(engine::World::Current());
        engine::GameObject* object =
            engine::GameObject::Create("Point " + std::to_string(holder->children().size()), holder);
        object->transform()->SetPosition(at);
        auto* point = object->AddComponent<Marnivo::EnemySpawnPoint>();
        point->enemyType = type;
        point->apcMiniTemplate = templates.apcMini;
        point->apcTemplate = templates.apc;
        point->tankTemplate = templates.tank;
        point->landingTemplate = templates.landing;
        point->dummyObject = engine::GameObject::Create("Dummy", object);
        point->highlightObject = engine::GameObject::Create("Highlight", object);
        if (setup) setup(*point);
        return point;
    }

    static Marnivo::BuildingController* Destructible(const Marnivo::EnemySpawnPoint& point) {
        engine::GameObject* enemy = point.spawnedEnemy();
        return enemy ? enemy->GetComponent<Marnivo::BuildingController>() : nullptr;
    }
    static void Crash(const Marnivo::EnemySpawnPoint& point) { Destructible(point)->HandleUpdate(100); }
    static bool Highlighted(const Marnivo::EnemySpawnPoint& point) {
        return point.highlightObject->activeSelf();
    }

    // The content's values, which a test may change before Start.
    Marnivo::EnemyKind& Kind(Marnivo::EnemyType type) {
        for (Marnivo::EnemyKind& kind : enemies.kinds) {
            if (kind.type == type) return kind;
        }
        throw std::logic_error("no such enemy kind in the content");
    }

    Marnivo::EnemyParameters enemies = testing_support::BundledContent().enemies;
    Marnivo::CityLooks looks;
    Marnivo::EnemyTemplates templates;
    Marnivo::LevelManager* levels = nullptr;
    engine::GameObject* holder = nullptr;
};

}  // namespace enemy_test
