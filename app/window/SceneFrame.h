#pragma once

#include <glm/mat4x4.hpp>
#include <vector>

#include "engine/core/Math.h"

namespace vorgan {

// One lit box of the picture: a unit cube about the origin placed by `model`.
struct SceneBox {
    glm::mat4 model{1};
    engine::Color color;
    engine::Color emission{0, 0, 0, 0};  // added unlit: windows at night, rage and fire glows
};

// What the scene's values say to draw this frame, read without changing anything in the scene.
struct SceneFrame {
    std::vector<SceneBox> boxes;
    bool hasCamera = false;
    glm::mat4 cameraWorld{1};  // the camera's placement; the view is its inverse
    float fieldOfView = 60;
    engine::Color background;
    engine::Vector3 lightDirection{0.3f, -1, 0.4f};  // where the sun's rays go
    engine::Color lightColor{0, 0, 0, 1};            // colour times intensity; black with no sun
    engine::Color ambient;
    bool fog = false;
    engine::Color fogColor;

    // Reads the current world: every shown renderer, solid volumes nothing dresses, shots and bonuses.
    static SceneFrame Collect();
};

}  // namespace vorgan
