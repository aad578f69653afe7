#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Marnivo {

// The toast that announces a collected rage or fire-breath charge.
class UIToastLabel : public engine::Behaviour {
public:
    enum class ToastToShow : int32_t { Rage = 0, Firebreath = 1 };

    engine::Ref<engine::Text> toastText;
    engine::Ref<engine::Image> rageImage;
    engine::Ref<engine::Image> firebreathImage;

    void ShowToast(ToastToShow toast, int count = 1);
    void Hide();
};

}  // namespace Marnivo
