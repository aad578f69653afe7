#pragma once

namespace engine {

// Where a finger is in its life on the screen during this frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

const char* ToString(TouchPhase phase);

}  // namespace engine
