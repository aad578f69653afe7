#include "content/SceneBuilders.h"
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

// The map screen comes with the map's own work; until then it is an empty scene to land in.
void BuildMapScene() {
    engine::GameObject::Create("MapScreen");
}

}  // namespace Marnivo
