#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class World;

// 64-bit FNV-1a: the same value on every run and machine, unlike std::hash.
inline constexpr uint64_t kHashStart = 14695981039346656037ull;
uint64_t HashBytes(std::string_view bytes, uint64_t hash = kHashStart);
// Sixteen lowercase hexadecimal digits.
std::string HashText(uint64_t hash);

// A fingerprint of a run's state, part by part: two runs that agree in every part agree in the state,
// and the first part that differs tells where they went apart. The engine hashes the world's
// transforms; the game adds its own figures.
class StateHash {
public:
    using Part = std::pair<std::string, std::string>;  // name, value as text

    // Every object's name, activity and world position, rotation and scale, bit for bit, in the
    // world's order: part "transforms" (a hash) and part "objects" (their count).
    void AddTransforms(const World& world);
    // A figure kept as text, so that a difference can be shown.
    void Add(std::string name, std::string value);
    // Written in the shortest text that reads back as the same number.
    void Add(std::string name, double value);

    const std::vector<Part>& parts() const { return parts_; }
    // Over every part, names included.
    uint64_t value() const;
    // The first part that differs, or that one of the two lacks, told with the two sides' names:
    // "health: 87.5 recorded, 90 replayed". Empty when they agree.
    std::string FirstDifference(const StateHash& other, std::string_view mine = "here",
                                std::string_view theirs = "there") const;

private:
    std::vector<Part> parts_;
};

}  // namespace engine
