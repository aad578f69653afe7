#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "content/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIDriver.h"
#include "game/core/PersistentDataManager.h"
#include "game/ui/windows/UILevelButtonWidget.h"
#include "game/ui/windows/UIMapScreen.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

namespace testing_support {

// The "MenuMap" scene as the game builds it from the bundled content, pressed as a finger would.
// The bundled catalogue asks 0, 3, 6 and 10 stars for its first four levels and 1000 coins for the
// second one.
struct MapScene {
    MapScene() {
        Marnivo::RegisterScenes(world.runtime.scenes(),
                                std::make_shared<const Marnivo::GameContent>(BundledContent()));
        Rebuild();
        record = Marnivo::PersistentDataManager::Instance();
    }

    // Loads the map again, as coming back from a level does; the record stays as it is.
    void Rebuild() {
        world.runtime.scenes().LoadScene("MenuMap");
        world.Frame();  // the scene comes in at the end of the frame
        world.Frame();  // and starts in the next
        map = engine::FindObjectOfType<Marnivo::UIMapScreen>();
        ASSERT_NE(map.get(), nullptr);
    }

    // Sets `count` stars of one mode, counted from its task stars, with the enemies star last.
    void Stars(int level, Marnivo::LevelModeEnum mode, int count) {
        Marnivo::PersistentLevelData& entry = record->levelData[level];
        std::vector<bool>& tasks = *Marnivo::StarsOf(entry, mode);
        for (int j = 0; j < 3; ++j) tasks[j] = j < count;
        *Marnivo::EnemyStarOf(entry, mode) = count >= 4;
    }
    // Stars on the last levels, which no rule here looks at, to reach a total: up to 18 a level.
    void OtherStars(int count) {
        for (auto level = record->levelData.rbegin(); level != record->levelData.rend() && count > 0;
             ++level) {
            for (Marnivo::LevelModeEnum mode : {Marnivo::LevelModeEnum::normal, Marnivo::LevelModeEnum::hard1,
                                                Marnivo::LevelModeEnum::hard2}) {
                for (size_t j = 0; j < 5; ++j) (*Marnivo::StarsOf(*level, mode))[j] = count-- > 0;
                *Marnivo::EnemyStarOf(*level, mode) = count-- > 0;
            }
        }
    }

    engine::Selectable& Control(std::string_view path) {
        const auto found = engine::UIDriver::Find(path);
        EXPECT_EQ(found.size(), 1u) << path;
        if (found.empty()) throw std::runtime_error("no control at " + std::string(path));
        return *found.front();
    }
    // Taps a control; a tap that cannot reach it fails the test.
    void Press(std::string_view path) {
        const std::optional<std::string> why = engine::UIDriver::Press(Control(path));
        EXPECT_FALSE(why) << path << ": " << *why;
    }
    bool Pressable(std::string_view path) { return !engine::UIDriver::WhyNotPressable(Control(path)); }

    Marnivo::UILevelButtonWidget& Level(int levelId) {
        return *engine::GameObject::Find("Level" + std::to_string(levelId))
                    ->GetComponent<Marnivo::UILevelButtonWidget>();
    }
    bool Shown(const engine::Ref<engine::GameObject>& object) const {
        return object && object->activeInHierarchy();
    }
    std::string SavedFile() const { return world.ownFolder.Read("state.json"); }

    TestWorld world;
    Marnivo::PersistentDataManager* record = nullptr;
    engine::Ref<Marnivo::UIMapScreen> map;
};

}  // namespace testing_support
