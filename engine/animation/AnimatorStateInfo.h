#pragma once

#include <string>
#include <string_view>

namespace engine {

// What a layer of an Animator is playing. Empty name: nothing.
struct AnimatorStateInfo {
    std::string name;
    float length = 0;
    // Passes through the state so far: 0.5 is halfway through the first, 2 is two whole passes.
    float normalizedTime = 0;

    bool IsName(std::string_view state) const { return name == state; }
};

}  // namespace engine
