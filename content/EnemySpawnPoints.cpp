/*
 * Places the level's enemy spawn points in the scene under one holder object. The enemy templates
 * are made once, then each content entry becomes an object whose relative position is scaled to
 * the generated city. The point receives the entry's conditions, the templates, a placeholder
 * model and a light marker.
 */
#include "content/EnemySpawnPoints.h"

#include <string>

#include "content/EnemyPrefabs.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "game/enemies/EnemySpawnPoint.h"

namespace Marnivo {

namespace {

constexpr float kKerb = 0.6f;  // enemies keep this far inside the avenue's edges
constexpr float kMarkerHeight = 2.5f;

void AddMarker(engine::GameObject* point, EnemySpawnPoint& spawn) {
    engine::GameObject* marker = engine::GameObject::Create("Highlight", point);
    // The position is relative to the point, so the marker hovers above it wherever the point is
    // placed.
    marker->transform()->SetLocalPosition({0, kMarkerHeight, 0});
    auto* beacon = marker->AddComponent<engine::Light>();
    beacon->type = engine::LightType::Point;
    beacon->color = {1, 0.2f, 0.1f, 1};
    spawn.highlightObject = marker;
}

}  // namespace

void BuildEnemySpawnPoints(const EnemyParameters& enemies, const CityParameters& city,
                           const CityLayout& layout, CityLooks& looks) {
    engine::GameObject* holder = engine::GameObject::Create("EnemySpawnPoints");
    const EnemyTemplates templates = MakeEnemyTemplates(enemies, looks);
    const engine::MaterialPtr placeholder = looks.Plain("Enemy placeholder", {0.5f, 0.5f, 0.5f, 1});
    // From the monster's start (z = 0) to the far end of the city.
    const float farEnd = layout.boundsMax.y;
    // With an avenue half width of 3, the usable half is 2.4, so across = -1 gives x = -2.4 and
    // across = 1 gives 2.4.
    const float halfWidth = city.street.avenueHalfWidth - kKerb;
    for (size_t i = 0; i < enemies.spawnPoints.size(); ++i) {
        const SpawnPointParameters& data = enemies.spawnPoints[i];
        engine::GameObject* point = engine::GameObject::Create("SpawnPoint " + std::to_string(i), holder);
        point->transform()->SetLocalPosition({data.across * halfWidth, 0, data.along * farEnd});
        auto* spawn = point->AddComponent<EnemySpawnPoint>();
        spawn->enemyType = data.enemyType;
        spawn->spawnMode = data.spawnMode;
        spawn->spawnOnStart = data.spawnOnStart;
        spawn->activeDay = data.activeDay;
        spawn->activeNight = data.activeNight;
        spawn->activeNormal = data.activeNormal;
        spawn->activeHM1 = data.activeHM1;
        // Each point gets all the templates whatever its enemy type, so the type alone need not
        // decide here which one is used.
        spawn->apcMiniTemplate = templates.apcMini;
        spawn->apcTemplate = templates.apc;
        spawn->tankTemplate = templates.tank;
        spawn->landingTemplate = templates.landing;
        spawn->dummyObject = looks.Box(point, "Dummy", {0.8f, 0.5f, 1.2f}, placeholder);
        AddMarker(point, *spawn);
    }
}

}  // namespace Marnivo
