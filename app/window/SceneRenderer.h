#pragma once

#include <cstdint>
#include <vector>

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
    // Where the program's uniforms sit, looked up once it is linked.
    struct Uniforms {
        int32_t viewProjection = -1;
        int32_t eye = -1;
        int32_t towardsSun = -1;
        int32_t sunColor = -1;
        int32_t ambient = -1;
        int32_t fogColor = -1;
        int32_t fogDensity = -1;
    };
    Uniforms uniforms_;
    std::vector<SceneBox> sorted_;  // the frame's boxes, nearest first; kept to reuse its memory
};

}  // namespace vorgan
