#pragma once

#include <array>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

// What the player is doing in this frame: keys, the axis "Horizontal" and fingers. The runtime owns
// one, starts each frame with BeginFrame and lets its input source write the frame's changes.
class InputState {
public:
    // Keys pressed last frame are no longer new, a finger that moved rests, lifted fingers are gone.
    void BeginFrame();

    // A key that goes down counts as pressed this frame even if it is released again before the
    // frame ends.
    void SetKey(KeyCode key, bool held);
    bool key(KeyCode key) const;
    bool keyDown(KeyCode key) const;

    // Clamped to -1..1; an undefined value (NaN) is refused with a warning. Stays until changed.
    void SetHorizontal(float value);
    float horizontal() const { return horizontal_; }

    // A finger put down again where it already is starts over.
    void BeginTouch(int fingerId, Vector2 position);
    // Movements within one frame add up; a finger that is not down is reported and ignored.
    void MoveTouch(int fingerId, Vector2 delta);
    void EndTouch(int fingerId);
    bool IsDown(int fingerId) const;
    // In the order the fingers went down; a lifted finger stays for the frame it was lifted in.
    const std::vector<Touch>& touches() const { return touches_; }

private:
    Touch* Find(int fingerId);

    std::array<bool, kKeyCodeCount> held_{};
    std::array<bool, kKeyCodeCount> down_{};
    float horizontal_ = 0;
    std::vector<Touch> touches_;
};

}  // namespace engine
