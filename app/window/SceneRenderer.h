#pragma once

#include <cstdint>

#include "app/window/SceneFrame.h"

namespace vorgan {

// Draws a SceneFrame with OpenGL 3.3 core: every box lit by the sun and the ambient colour, its glow
// added, fogged towards the fog colour. Needs a current GL context for its whole life.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void Draw(const SceneFrame& frame, int width, int height);

private:
    uint32_t program_ = 0;
    uint32_t vertexArray_ = 0;
    uint32_t cubeBuffer_ = 0;
    uint32_t instanceBuffer_ = 0;
};

}  // namespace vorgan
