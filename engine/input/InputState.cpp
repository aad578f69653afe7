/*
 * Keeps the keys, the axis and the touches that an input source writes and game code reads.
 * BeginFrame has to run before a frame's writes, because it clears the new-press flags and touch
 * movements those writes fill in. Held keys, the axis value and fingers still down carry over into
 * the next frame.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"

namespace engine {

namespace {
size_t Index(KeyCode key) {
    return static_cast<size_t>(key);
}
bool Lifted(const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}
}  // namespace

void InputState::BeginFrame() {
    down_.fill(false);
    // Must come before the loop, which would turn lifted fingers into Stationary ones that count
    // as down again.
    std::erase_if(touches_, Lifted);
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {0, 0};
    }
}

void InputState::SetKey(KeyCode key, bool held) {
    if (Index(key) >= kKeyCodeCount || key == KeyCode::None) return;
    // Only a change from up to down is a new press; repeating held = true for a held key leaves
    // down_ alone.
    if (held && !held_[Index(key)]) down_[Index(key)] = true;
    held_[Index(key)] = held;
}

bool InputState::key(KeyCode key) const {
    return Index(key) < kKeyCodeCount && held_[Index(key)];
}

bool InputState::keyDown(KeyCode key) const {
    return Index(key) < kKeyCodeCount && down_[Index(key)];
}

void InputState::SetHorizontal(float value) {
    // std::clamp would let NaN through, as comparisons with it are false. Infinities do clamp, to
    // -1 or 1.
    if (std::isnan(value)) {
        Debug::LogWarning("Input: axis Horizontal value NaN ignored");
        return;
    }
    horizontal_ = std::clamp(value, -1.0f, 1.0f);
}

void InputState::BeginTouch(int fingerId, Vector2 position) {
    const Touch touch{fingerId, position, {0, 0}, TouchPhase::Began};
    // Reusing the entry keeps one touch per finger id; Find and IsDown stop at the first match.
    if (Touch* existing = Find(fingerId))
        *existing = touch;
    else
        touches_.push_back(touch);
}

void InputState::MoveTouch(int fingerId, Vector2 delta) {
    Touch* touch = Find(fingerId);
    if (!touch || Lifted(*touch)) {
        Debug::LogWarning("Input: finger " + std::to_string(fingerId) + " moved but not down");
        return;
    }
    touch->position += delta;
    touch->deltaPosition += delta;
    touch->phase = TouchPhase::Moved;
}

void InputState::EndTouch(int fingerId) {
    Touch* touch = Find(fingerId);
    if (!touch || Lifted(*touch)) {
        Debug::LogWarning("Input: finger " + std::to_string(fingerId) + " lifted but not down");
        return;
    }
    touch->phase = TouchPhase::Ended;
}

bool InputState::IsDown(int fingerId) const {
    const auto found = std::find_if(touches_.begin(), touches_.end(),
                                    [&](const Touch& t) { return t.fingerId == fingerId; });
    return found != touches_.end() && !Lifted(*found);
}

// The pointer leads into touches_, so it must not be kept across adding or erasing a touch.
Touch* InputState::Find(int fingerId) {
    for (Touch& touch : touches_) {
        if (touch.fingerId == fingerId) return &touch;
    }
    return nullptr;
}

}  // namespace engine
