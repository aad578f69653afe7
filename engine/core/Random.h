#pragma once

#include <cstdint>
#include <random>

namespace engine {

// Seeded randomness of a run: the same seed replays the same draws.
class RandomSource {
public:
    explicit RandomSource(uint32_t seed = 0) : engine_(seed) {}
    void Seed(uint32_t seed) { engine_.seed(seed); }
    int32_t Range(int32_t min, int32_t max);  // min inclusive, max exclusive; min when max <= min
    float Range(float min, float max);        // both ends included
    float Value();                            // 0 to 1, both included

private:
    std::mt19937 engine_;
};

// Draws from the current runtime's source.
class Random {
public:
    static int32_t Range(int32_t min, int32_t max);
    static float Range(float min, float max);
    static float value();
};

}  // namespace engine
