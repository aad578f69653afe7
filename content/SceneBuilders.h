#pragma once

#include "content/GameContent.h"
#include "content/Scenes.h"

namespace Marnivo {

// Each builds one scene's objects (the root object comes first, from Scenes.cpp).
void BuildFirstScene();
void BuildConsentScene();
void BuildAdsSetupScene();
void BuildLoadingScene();
void BuildMapScene(const GameContent& content);
void BuildLevelScene(const GameContent& content, const Level& level, const SceneOptions& options);

}  // namespace Marnivo
