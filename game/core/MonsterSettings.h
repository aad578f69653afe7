#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"
#include "game/core/UIPlace.h"
#include "game/services/Sound.h"

namespace Marnivo {

// Follow-camera values of one monster.
struct CameraSettings {
    float smoothSpeed = 5;
    float elevation = 2;
    float distance = 2;
    float pitch = 1;
    engine::Vector3 startOffset{4, 2, 1};
    float startSmoothTime = 2;
    float startSmoothSpeed = 2;
};

// Locomotion values of one monster.
struct MovementSettings {
    float moveSpeed = 1;
    float turnSpeed = 45;
    float rageSpeed = 3;
    float ragePreIgnitionTime = 2;
};

// One playable monster of the roster.
class MonsterSettings {
public:
    std::string name = "New Monster";
    int32_t starsToUnlock = 0;
    CameraSettings cameraSettings;
    MovementSettings movementSettings;
    std::array<engine::SpritePtr, kUIPlaceCount> uiIcons{};
    std::vector<Sound> sounds;

    engine::SpritePtr GetSprite(UIPlace place) const;
    // This monster's own version of a named sound, or null. The first sound of a name wins.
    Sound* GetSound(const std::string& soundName);

private:
    std::map<std::string, size_t> soundsTable;
    bool soundsTableBuilt = false;
};

}  // namespace Marnivo
