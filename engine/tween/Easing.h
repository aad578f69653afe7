#pragma once

namespace engine {

enum class Ease {
    Linear,    // the default
    OutCubic,  // fast start, gentle arrival
};

// The eased fraction of a tween at fraction t of its duration (t clamped to 0..1).
float Evaluate(Ease ease, float t);

}  // namespace engine
