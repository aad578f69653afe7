#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Marnivo {

// The loading screen: sends a new player into the first level, a returning one to the map, and
// loads the chosen level in the background behind its progress bar.
class LevelLoader : public engine::Behaviour {
public:
    static std::string levelToLoad;  // never cleared

    engine::Ref<engine::Slider> progressBar;
    engine::Ref<engine::Text> loadingText;
    engine::Ref<engine::RectTransform> vorgi;
    engine::Ref<engine::RectTransform> vorgiGlow;

    void Start() override;

    // The bar's value for a load's progress: the last tenth is the scene coming in.
    static float BarValue(float progress);
    // Puts a load's progress on the screen: bar, rising icon, sliding glow, caption near the end.
    void ShowProgress(float progress);

private:
    engine::Coroutine BackgroundLoad();
};

}  // namespace Marnivo
