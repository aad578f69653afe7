#pragma once

namespace engine {

// An axis-aligned rectangle in pixels or interface units: corner (x, y) with y up, and its size.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }

    bool operator==(const Rect&) const = default;
};

}  // namespace engine
