#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace Marnivo {

// The loading screen: sends a new player into the first level, a returning one to the map, and
// loads the chosen level in the background behind its progress bar.
class LevelLoader : public engine::Behaviour {
public:
    static std::string levelToLoad;  // never cleared
};

}  // namespace Marnivo
