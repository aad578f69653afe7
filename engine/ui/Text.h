#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A label. Headless, the text is kept as set and never laid out.
class Text final : public Graphic {
public:
    std::string text;
    int32_t fontSize = 14;
};

}  // namespace engine
