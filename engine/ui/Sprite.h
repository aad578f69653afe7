#pragma once

#include <memory>
#include <string>

namespace engine {

// An image asset. Headless, a sprite is its name.
struct Sprite {
    std::string name;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
