#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIDriver.h"
#include "game/core/PersistentDataManager.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

namespace testing_support {

// The real "MenuMap" scene of the bundled content, started, on a fresh record.
struct MenuMapWorld {
    MenuMapWorld() {
        auto content = std::make_shared<const Marnivo::GameContent>(BundledContent());
        Marnivo::RegisterScenes(world.runtime.scenes(), content);
        world.runtime.scenes().LoadScene("MenuMap");
        world.Frame();
        world.Frame();
    }

    Marnivo::PersistentDataManager& record() { return *Marnivo::PersistentDataManager::Instance(); }

    // The one control at `path` (whole names from the end of its path).
    engine::Selectable* Control(const std::string& path) {
        const auto found = engine::UIDriver::Find(path);
        EXPECT_EQ(found.size(), 1u) << path;
        return found.empty() ? nullptr : found.front();
    }
    // Taps it as a finger would; false (with the reason) when a finger cannot reach it.
    ::testing::AssertionResult Press(const std::string& path) {
        engine::Selectable* control = Control(path);
        if (!control) return ::testing::AssertionFailure() << path << " not found";
        if (auto reason = engine::UIDriver::Press(*control)) return ::testing::AssertionFailure() << *reason;
        world.Frame();
        return ::testing::AssertionSuccess();
    }
    engine::GameObject* Object(const std::string& path) {
        engine::GameObject* object = engine::GameObject::Find("MapScreen")->FindChild(path);
        EXPECT_NE(object, nullptr) << path;
        return object;
    }

    TestWorld world;
};

}  // namespace testing_support
