#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera final : public Component {
public:
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    float fieldOfView = 60;

    // The first active camera tagged "MainCamera", or null.
    static Camera* main();
};

}  // namespace engine
