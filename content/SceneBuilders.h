#pragma once

namespace Marnivo {

// Each builds one scene's objects (the root object comes first, from Scenes.cpp).
void BuildFirstScene();
void BuildConsentScene();
void BuildAdsSetupScene();
void BuildLoadingScene();
void BuildMapScene();
void BuildLevelScene();

}  // namespace Marnivo
