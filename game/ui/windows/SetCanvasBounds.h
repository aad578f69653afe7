#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

namespace Marnivo {

// Fits a full-screen panel into the device's safe area once, letting it reach a little way back
// into the side insets so the interface does not look squeezed on notched phones.
class SetCanvasBounds : public engine::Behaviour {
public:
    void Start() override;

private:
    void ApplySafeArea(const engine::Rect& area);

    engine::Ref<engine::RectTransform> panel;
    engine::Rect lastSafeArea{};
};

}  // namespace Marnivo
