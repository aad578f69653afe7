#include "content/SceneBuilders.h"
#include "content/SettingsPanel.h"
#include "content/UiObject.h"
#include "engine/core/GameObject.h"
#include "game/core/AdsSetupScreen.h"
#include "game/core/ConsentScreen.h"
#include "game/core/loading.h"
#include "game/services/ShowADBanner.h"

namespace Marnivo {

void BuildFirstScene() {
    engine::GameObject::Create("Loading")->AddComponent<loading>();
}

void BuildConsentScene() {
    engine::GameObject::Create("ConsentScreen")->AddComponent<ConsentScreen>();
}

void BuildAdsSetupScene() {
    engine::GameObject::Create("AdsSetup")->AddComponent<AdsSetupScreen>();
}

// The map screen comes with the map's own work; until then it holds only the settings.
void BuildMapScene() {
    BuildSettingsPanel(UiObject("MapScreen", nullptr));
}

}  // namespace Marnivo
