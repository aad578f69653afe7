#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/core/UIPlace.h"

namespace Marnivo {

// An image that shows the selected monster's picture for its place.
class UIImageChanger : public engine::Behaviour {
public:
    UIPlace place = UIPlace::BtnFireBreath;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    void ShowMonsterPicture();

    engine::Ref<engine::Image> image;
};

}  // namespace Marnivo
