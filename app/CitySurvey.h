#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Collider;
}
namespace Marnivo {
class BuildingController;
}

namespace vorgan {

// One destructible object seen from above: the corners of its box on the ground (x, z pairs).
struct CityFootprint {
    std::string type;  // its task type
    std::array<float, 8> corners{};
    bool standingAfter = true;
};

// The city as it stood when the level came in, buildings and utilities (cars, boats, ...), and which
// of it still stands at the end. Enemies come later and leave by themselves, so they are not part of it.
class CitySurvey {
public:
    void Before();
    std::vector<CityFootprint> After() const;

private:
    struct Surveyed {
        engine::Ref<Marnivo::BuildingController> building;  // empty for a utility
        engine::Ref<engine::Collider> volume;               // a utility stands while its volume is on
        CityFootprint footprint;
    };
    std::vector<Surveyed> objects_;
};

}  // namespace vorgan
