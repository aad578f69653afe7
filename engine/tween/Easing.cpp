/*
 * Maps a tween's time fraction to its eased fraction; both curves start at 0 and end at 1.
 */
#include "engine/tween/Easing.h"

#include <algorithm>

namespace engine {

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutCubic: {
            const float u = 1 - t;
            // At t = 0.5, u is 0.5 and the result is 1 - 0.125 = 0.875.
            return 1 - u * u * u;
        }
    }
    return t;
}

}  // namespace engine
