#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/LevelTaskType.h"

namespace Marnivo {

// Debris pieces per stage stay few: every piece is a body the physics world wakes at the break.
inline constexpr int32_t kMaxDebrisPieces = 4;
// Debris of a stage that breaks while its building still stands waits this far outside the box, so
// that it never starts inside a solid volume.
inline constexpr float kDebrisGap = 0.1f;
// Every level gets at least this many objects of each task type per object of its hard2 target.
inline constexpr float kTargetMargin = 1.3f;

// Task types a city places as utilities: buildings are their own kind, radiation drops from crashes
// and enemies come with the assault.
inline bool IsUtilityTaskType(LevelTaskType type) {
    return type != LevelTaskType::None && type != LevelTaskType::Buildings &&
           type != LevelTaskType::Radiation && type != LevelTaskType::Enemies;
}

// One damage stage of a building kind: a slice of the box that gives way to loose pieces once the
// building's hit points fall to the trigger. Stages break from the top down.
struct BuildingStageParameters {
    float hpTrigger = 0;
    int32_t debrisPieces = 2;
};

struct BuildingKind {
    std::string name;
    engine::Vector3 size{2, 3, 2};  // the box: width (x), height (y), depth (z)
    float hitPoints = 1;
    int32_t scoreValue = 30;
    std::string destroySound;  // empty: none
    float weight = 1;          // how often this kind is picked, against the others
    float lightsChance = 0;    // share of these buildings with lamps for the night
    engine::Color color{1, 1, 1, 1};
    engine::Color emissionColor{1, 1, 1, 1};      // window glow
    std::vector<BuildingStageParameters> stages;  // in break order; triggers fall to 0
};

struct DebrisParameters {
    engine::Vector3 pieceSize{0.4f, 0.4f, 0.4f};
    float mass = 1;
};

enum class UtilityPlacement { Street, Water };

// A model a utility's intact look may take (cars and trucks come in several).
struct UtilityModel {
    std::string name;
    engine::Vector3 size{1, 1, 1};
};

// What a utility of one task type is like.
struct UtilityKind {
    LevelTaskType taskType = LevelTaskType::None;
    engine::Vector3 size{1, 1, 1};  // the box; its depth (z) lies along the street
    int32_t scoreValue = 10;
    float killTimer = 2;
    std::string destroySound;  // empty: none
    int32_t debrisPieces = 2;
    bool lights = false;
    UtilityPlacement placement = UtilityPlacement::Street;
    engine::Color color{1, 1, 1, 1};
    std::vector<UtilityModel> models;  // empty: one plain look; else a random model in a random paint row
};

// The street plan: a straight avenue along +z from the start, lots in rows either side of it, a cross
// street after every block of lots, utilities in the avenue's lanes and along the cross streets.
struct StreetLayout {
    float lotSize = 4;  // pitch of the lots, both ways
    float avenueHalfWidth = 2.6f;
    int32_t blockLots = 4;     // lots between two cross streets
    float behind = 4;          // the lots reach this far behind the start...
    float ahead = 60;          // ...and this far ahead of it
    float lotFill = 0.85f;     // chance that a lot holds a building; the others hold scenery
    float jitter = 0.2f;       // random shift of a building within its lot, either way
    float laneOffset = 1.6f;   // side lanes of the avenue, either side of its middle
    float laneWidth = 1.6f;    // widest utility a lane takes
    float utilitySpacing = 3;  // between utilities along a lane
    float utilityStart = 4;    // first utility this far ahead of the start
    float terrainMargin = 20;  // ground beyond the outermost object
};

// How many objects a level gets: a margin over its hardest (hard2) targets.
struct CityCounts {
    float buildingsPerTarget = 1.5f;
    int32_t minBuildings = 40;
    float utilitiesPerTarget = 1.5f;
    int32_t minUtilities = 6;
};

// The parts of a decoration's movement; a part is on when its leading field is given.
struct PropAnimation {
    std::optional<engine::Vector3> rotationAngle;  // degrees per second at speed 1
    float rotationSpeed = 1;
    std::optional<float> floatSpeed;  // distance per frame
    float floatRate = 1;
    std::optional<engine::Vector3> endScale;
    engine::Vector3 startScale{1, 1, 1};
    float scaleSpeed = 1;
    float scaleRate = 1;
};

struct PropKind {
    std::string name;
    engine::Vector3 size{1, 1, 1};
    float weight = 1;
    engine::Color color{1, 1, 1, 1};
    bool randomRotator = false;
    bool useScale = false;
    bool freeModeHider = false;  // gone in free play
    std::optional<PropAnimation> animation;
};

struct ContainerParameters {
    engine::Vector3 size{1.2f, 1, 2.6f};
    int32_t minStack = 2;
    int32_t maxStack = 3;
    float chance = 0.3f;  // of an open lot holding a stack rather than props
};

// Canals replace some cross streets on levels with water; boats float in them.
struct WaterParameters {
    float scrollSpeed = 0.5f;
    float updateDelay = 0.1f;
    int32_t canalEvery = 2;  // every so many cross streets, starting with the first, is a canal
};

struct SceneryParameters {
    int32_t propsPerLot = 3;
    std::vector<PropKind> props;
    ContainerParameters containers;
    WaterParameters water;
};

// A level's own settings; a level without them gets a seed from its name.
struct LevelCityParameters {
    uint32_t seed = 0;
    std::optional<int32_t> buildings;  // unset: from the level's targets
    std::optional<bool> water;         // unset: when one of its tasks floats on water
};

// The city generator's parameters, as read from city.json.
struct CityParameters {
    std::vector<BuildingKind> buildingKinds;
    DebrisParameters debris;
    std::map<LevelTaskType, UtilityKind> utilities;
    StreetLayout street;
    CityCounts counts;
    SceneryParameters scenery;
    std::map<std::string, LevelCityParameters, std::less<>> levels;
};

}  // namespace Marnivo
