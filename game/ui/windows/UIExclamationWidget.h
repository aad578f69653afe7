#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Marnivo {

class UIMapScreen;

// The mark on the upgrade buttons: shown while some upgrade is affordable, as the map screen says.
class UIExclamationWidget : public engine::Behaviour {
public:
    engine::Ref<UIMapScreen> mapScreen;

    void Start() override;
    void Refresh();
};

}  // namespace Marnivo
