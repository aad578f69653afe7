/*
 * Maps raw generator draws onto ranges; the static Random calls forward to the current runtime's
 * source, so they all share one sequence.
 */
#include "engine/core/Random.h"

#include "engine/core/Runtime.h"

namespace engine {

int32_t RandomSource::Range(int32_t min, int32_t max) {
    // Returns without a draw, so the sequence does not advance.
    if (max <= min) return min;
    // Needs 64 bits: the full int32_t range spans 4294967295.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int32_t>(min + static_cast<int64_t>(engine_() % span));
}

float RandomSource::Value() {
    // 24 bits of the draw over 2^24 - 1, so that both 0 and 1 can come out.
    return static_cast<float>(engine_() >> 8) / 16777215.0f;
}

float RandomSource::Range(float min, float max) {
    return min + (max - min) * Value();
}

int32_t Random::Range(int32_t min, int32_t max) {
    return Runtime::Current().random().Range(min, max);
}
float Random::Range(float min, float max) {
    return Runtime::Current().random().Range(min, max);
}
float Random::value() {
    return Runtime::Current().random().Value();
}

}  // namespace engine
