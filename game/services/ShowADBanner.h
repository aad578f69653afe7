#pragma once

#include "engine/core/Behaviour.h"

namespace Marnivo {

// Put in a scene that shows the banner: asks the advertising manager for it when the scene starts.
class ShowADBanner : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace Marnivo
