#include "content/SceneBuilders.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/LevelLoader.h"

namespace Marnivo {

namespace {
engine::GameObject* UiObject(const char* name, engine::GameObject* parent) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->AddComponent<engine::RectTransform>();
    return object;
}
}  // namespace

void BuildLoadingScene() {
    engine::GameObject* canvas = UiObject("Canvas", nullptr);
    auto* loader = canvas->AddComponent<LevelLoader>();
    loader->progressBar = UiObject("ProgressBar", canvas)->AddComponent<engine::Slider>();
    auto* caption = UiObject("LoadingText", canvas)->AddComponent<engine::Text>();
    caption->text = "Loading...";
    loader->loadingText = caption;
    loader->vorgi = UiObject("MonsterIcon", canvas)->GetComponent<engine::RectTransform>();
    loader->vorgiGlow = UiObject("MonsterGlow", canvas)->GetComponent<engine::RectTransform>();
}

}  // namespace Marnivo
