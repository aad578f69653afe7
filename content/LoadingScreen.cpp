/*
 * Builds the loading scene: a canvas with a progress bar, a caption and two monster objects, each
 * handed to the LevelLoader on the canvas through its fields.
 */
#include "content/SceneBuilders.h"
#include "content/UiObject.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/LevelLoader.h"

namespace Marnivo {

void BuildLoadingScene() {
    engine::GameObject* canvas = UiObject("Canvas", nullptr);
    auto* loader = canvas->AddComponent<LevelLoader>();
    loader->progressBar = UiObject("ProgressBar", canvas)->AddComponent<engine::Slider>();
    auto* caption = UiObject("LoadingText", canvas)->AddComponent<engine::Text>();
    caption->text = "Loading...";
    loader->loadingText = caption;
    // The RectTransform is fetched, not added, so UiObject must already have put one on the
    // object.
    loader->vorgi = UiObject("MonsterIcon", canvas)->GetComponent<engine::RectTransform>();
    loader->vorgiGlow = UiObject("MonsterGlow", canvas)->GetComponent<engine::RectTransform>();
}

}  // namespace Marnivo
