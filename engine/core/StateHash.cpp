/*
 * Condenses a world into named text parts, so that two states can be compared and the first
 * differing part reported. AddTransforms folds all objects into one running hash and stores it as
 * a part beside the object count. value() folds the parts into one number, while FirstDifference
 * walks two lists side by side. Parts are matched by position, so both sides must add them in the
 * same order.
 */
#include "engine/core/StateHash.h"

#include <fmt/format.h>
#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {

constexpr uint64_t kPrime = 1099511628211ull;

// Hashes the exact bits, so 0.0 and -0.0 differ although they compare equal.
uint64_t HashFloats(std::initializer_list<float> values, uint64_t hash) {
    for (const float value : values) {
        char bytes[sizeof(float)];
        std::memcpy(bytes, &value, sizeof value);
        hash = HashBytes(std::string_view(bytes, sizeof bytes), hash);
    }
    return hash;
}

}  // namespace

// Passing an earlier result as hash continues it: "a" then "b" gives the same as "ab", which is
// why callers add separators.
uint64_t HashBytes(std::string_view bytes, uint64_t hash) {
    for (const char byte : bytes) {
        // Without the cast, a signed char above 127 would sign-extend and flip the upper bits as
        // well.
        hash ^= static_cast<unsigned char>(byte);
        hash *= kPrime;
    }
    return hash;
}

std::string HashText(uint64_t hash) {
    return fmt::format("{:016x}", hash);
}

void StateHash::AddTransforms(const World& world) {
    uint64_t hash = kHashStart;
    // The order of the objects counts: the same objects listed differently give another hash.
    for (const auto& object : world.objects()) {
        hash = HashBytes(object->name(), hash);
        // The name's end is marked, so that objects "ab" and "c" differ from "a" and "bc".
        hash = HashBytes(std::string_view("\0", 1), hash);
        hash = HashBytes(object->activeInHierarchy() ? "1" : "0", hash);
        const Transform& transform = *object->transform();
        const Vector3 position = transform.position();
        const Quaternion rotation = transform.rotation();
        const Vector3 scale = transform.lossyScale();
        hash = HashFloats({position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, rotation.w,
                           scale.x, scale.y, scale.z},
                          hash);
    }
    Add("transforms", HashText(hash));
    Add("objects", std::to_string(world.objects().size()));
}

void StateHash::Add(std::string name, std::string value) {
    parts_.emplace_back(std::move(name), std::move(value));
}

void StateHash::Add(std::string name, double value) {
    // Formats the shortest text that reads back as the same double, so even a last-bit change
    // shows.
    Add(std::move(name), fmt::format("{}", value));
}

uint64_t StateHash::value() const {
    uint64_t hash = kHashStart;
    for (const Part& part : parts_) {
        hash = HashBytes(part.first, hash);
        hash = HashBytes(std::string_view("=", 1), hash);
        hash = HashBytes(part.second, hash);
        hash = HashBytes(std::string_view("\n", 1), hash);
    }
    return hash;
}

std::string StateHash::FirstDifference(const StateHash& other, std::string_view mine,
                                       std::string_view theirs) const {
    const size_t common = std::min(parts_.size(), other.parts_.size());
    for (size_t i = 0; i < common; ++i) {
        const Part& a = parts_[i];
        const Part& b = other.parts_[i];
        // Values under different names cannot be compared, so the names are reported with the
        // part's number, counted from 1.
        if (a.first != b.first)
            return fmt::format("part {}: {} {}, {} {}", i + 1, a.first, mine, b.first, theirs);
        if (a.second != b.second)
            return fmt::format("{}: {} {}, {} {}", a.first, a.second, mine, b.second, theirs);
    }
    // The shared parts are equal by now, so the first extra one is the difference: with 5 parts
    // against 3, index 3.
    if (parts_.size() > common)
        return fmt::format("{}: {} {}, none {}", parts_[common].first, parts_[common].second, mine, theirs);
    if (other.parts_.size() > common)
        return fmt::format("{}: none {}, {} {}", other.parts_[common].first, mine,
                           other.parts_[common].second, theirs);
    return "";
}

}  // namespace engine
