#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "content/CityParameters.h"
#include "engine/core/Math.h"
#include "game/core/Level.h"

namespace Marnivo {

// Where each object of a level's city stands. Positions are on the ground (y = 0); a yaw turns an
// object about the vertical axis, in degrees.
struct PlacedBuilding {
    const BuildingKind* kind = nullptr;
    engine::Vector3 position{0, 0, 0};
    float yaw = 0;
    bool lights = false;
};

struct PlacedUtility {
    const UtilityKind* kind = nullptr;
    engine::Vector3 position{0, 0, 0};
    float yaw = 0;
};

struct PlacedProp {
    const PropKind* kind = nullptr;
    engine::Vector3 position{0, 0, 0};
    float yaw = 0;
};

struct PlacedContainers {
    engine::Vector3 position{0, 0, 0};
    float yaw = 0;
    int32_t stack = 2;
};

// A strip of water across the city, along x, centred on the avenue.
struct Canal {
    float z = 0;
    float width = 4;
    float length = 40;
};

struct CityLayout {
    std::vector<PlacedBuilding> buildings;
    std::vector<PlacedUtility> utilities;
    std::vector<PlacedProp> props;
    std::vector<PlacedContainers> containers;
    std::vector<Canal> canals;
    engine::Vector2 boundsMin{0, 0};  // (x, z) of the ground every object stands on
    engine::Vector2 boundsMax{0, 0};
};

// The level's own city settings, or a seed from its name.
LevelCityParameters CitySettingsFor(const CityParameters& city, const Level& level);

// The level's hardest (hard2) target for a task type; 0 when it has no such task.
int32_t HardestTarget(const Level& level, LevelTaskType type);

// Objects for a target: `perTarget` per object of it, rounded up, and never fewer than `minimum`.
int32_t ObjectsFor(float perTarget, int32_t minimum, int32_t target);

// The level's city, the same for the same seed. `buildingCount` overrides the number of buildings
// (a benchmark builds big cities); the utilities always follow the level's tasks.
CityLayout PlanCity(const CityParameters& city, const Level& level,
                    std::optional<int32_t> buildingCount = std::nullopt);

}  // namespace Marnivo
