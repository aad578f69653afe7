#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Left-handed, y up, z forward: a positive turn about y takes forward (+z) towards right (+x).
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Quaternion = glm::quat;

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    bool operator==(const Color&) const = default;
};

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color32&) const = default;
};

namespace Vectors {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 right{1, 0, 0};
}  // namespace Vectors

inline Quaternion IdentityRotation() {
    return Quaternion(1, 0, 0, 0);
}

// Euler angles in degrees, applied z, then x, then y.
Quaternion EulerRotation(const Vector3& degrees);
Vector3 EulerAngles(const Quaternion& rotation);  // each in [0, 360)
Quaternion AngleAxis(float degrees, const Vector3& axis);

// The turn about world up from `forward` to `direction`, both flattened onto the ground, in degrees
// (-180..180, positive to the right). None when either has no length on the ground.
std::optional<float> GroundAngle(Vector3 forward, Vector3 direction);

inline float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t);  // t clamped to 0..1
// Channel by channel, each cut to a whole byte; t clamped to 0..1, an undefined t (NaN) gives a.
Color32 Lerp(const Color32& a, const Color32& b, float t);
float MoveTowards(float current, float target, float maxDelta);

}  // namespace engine
