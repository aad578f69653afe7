#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Draws a mesh bent by the bones of an animated character; headless, like any renderer.
class SkinnedMeshRenderer final : public Renderer {};

}  // namespace engine
