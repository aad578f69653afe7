/*
 * Registers a builder for each fixed scene and each level, and tells the scene kinds apart by
 * name. A builder runs when its scene is built, not at registration, and makes the root object
 * before the rest.
 */
#include "content/Scenes.h"

#include "content/RootObject.h"
#include "content/SceneBuilders.h"
#include "engine/scenes/SceneManager.h"

namespace Marnivo {

// An empty name counts as start-up but not as a fixed scene, "MenuMap" is the reverse, and a
// level's name is neither. The names must match those registered below.
bool IsStartUpScene(std::string_view name) {
    return name.empty() || name == kFirstScene || name == "GDPR" || name == "AdsSetup" ||
           name == "LoadingScene";
}

bool IsFixedScene(std::string_view name) {
    return !name.empty() && (IsStartUpScene(name) || name == "MenuMap");
}

void RegisterScenes(engine::SceneManager& scenes, std::shared_ptr<const GameContent> content,
                    SceneOptions options) {
    // Every scene carries a copy of the root object; the first one to wake survives all loads.
    auto withRoot = [content](std::function<void()> buildRest) {
        // Holding the shared content here keeps it alive as long as the builder, which the level
        // pointers below rely on.
        return [content, buildRest] {
            BuildRootObject(*content);
            buildRest();
        };
    };
    scenes.Register(kFirstScene, withRoot(BuildFirstScene));
    scenes.Register("GDPR", withRoot(BuildConsentScene));
    scenes.Register("AdsSetup", withRoot(BuildAdsSetupScene));
    scenes.Register("LoadingScene", withRoot(BuildLoadingScene));
    scenes.Register("MenuMap", withRoot([content] { BuildMapScene(*content); }));
    for (const Level& level : content->levels) {
        const Level* entry = &level;  // the content outlives its scenes
        scenes.Register(level.name,
                        withRoot([content, entry, options] { BuildLevelScene(*content, *entry, options); }),
                        1.0f);
    }
}

}  // namespace Marnivo
