/*
 * Converts between degrees and rotations, and blends or steps numbers and colours. Angles are
 * degrees at the interface and radians only inside. EulerRotation and EulerAngles are a pair: a
 * change to the y * x * z order in one must be made in the other.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    // The axis may have any length but zero, which would normalise to NaN.
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

std::optional<float> GroundAngle(Vector3 forward, Vector3 direction) {
    forward.y = 0;
    direction.y = 0;
    if (glm::length(forward) < 1e-5f || glm::length(direction) < 1e-5f) return std::nullopt;
    forward = glm::normalize(forward);
    direction = glm::normalize(direction);
    // Forward (0, 0, 1) and direction (1, 0, 0) give cross 1 and dot 0, so 90 degrees.
    const float cross = forward.z * direction.x - forward.x * direction.z;
    return glm::degrees(std::atan2(cross, glm::dot(forward, direction)));
}

Quaternion EulerRotation(const Vector3& degrees) {
    return AngleAxis(degrees.y, Vectors::up) * AngleAxis(degrees.x, Vectors::right) *
           AngleAxis(degrees.z, Vectors::forward);
}

namespace {
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    // A tiny negative such as -1e-9 rounds to exactly 360 when 360 is added; this brings it back
    // to 0.
    if (wrapped >= 360.0f) wrapped -= 360.0f;
    return wrapped;
}
}  // namespace

Vector3 EulerAngles(const Quaternion& q) {
    // Inverse of y * x * z: pitch from the rotated forward's height, then yaw and roll around it.
    const float sinX = std::clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
    float x, y, z;
    // Close to straight up or down, yaw and roll turn about the same line, so the whole turn goes
    // into y and z is 0. Pitches beyond about 89.2 degrees snap to 90.
    if (std::abs(sinX) > 0.9999f) {
        x = std::copysign(90.0f, sinX);
        y = glm::degrees(std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)));
        z = 0;
    } else {
        x = glm::degrees(std::asin(sinX));
        y = glm::degrees(std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)));
        z = glm::degrees(std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)));
    }
    return {Wrap360(x), Wrap360(y), Wrap360(z)};
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

Color32 Lerp(const Color32& a, const Color32& b, float t) {
    // Written this way round so that NaN lands on 0 instead of reaching the byte conversion.
    const float f = t > 0 ? std::min(t, 1.0f) : 0.0f;
    const auto channel = [f](uint8_t from, uint8_t to) { return static_cast<uint8_t>(Lerp(from, to, f)); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself prevents overshoot: 5 towards 4 by 2.5 gives 4, while 10 towards
    // 4 gives 7.5.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + std::copysign(maxDelta, target - current);
}

}  // namespace engine
