#pragma once

#include "engine/input/InputSource.h"

namespace engine {

// Nobody plays: the runtime's source until it is given another.
class NoInput final : public InputSource {
public:
    void Sample(double, InputState&) override {}
};

}  // namespace engine
