/*
 * Builds the start-up scenes, each a single object whose one component carries all of the scene's
 * own behaviour.
 */
#include "content/SceneBuilders.h"
#include "engine/core/GameObject.h"
#include "game/core/AdsSetupScreen.h"
#include "game/core/ConsentScreen.h"
#include "game/core/loading.h"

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

}  // namespace Marnivo
