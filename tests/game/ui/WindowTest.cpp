/*
 * Shows that opening a window sets the time scale to 0 and that hiding one sets it back to 1 even
 * while another is still open.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/ui/windows/UIBaseWindow.h"
#include "support/TestWorld.h"

using namespace Marnivo;

TEST(WindowTest, ShowingStopsTheGameAndAnyHideResumesIt) {
    testing_support::TestWorld world;
    engine::GameObject* parent = engine::GameObject::Create("Canvas");
    auto makeWindow = [&](const char* name) {
        engine::GameObject* object = engine::GameObject::Create(name, parent);
        // Switched off before the window component is added, so both windows start hidden and Show
        // is what activates them.
        object->SetActive(false);
        return object->AddComponent<UIBaseWindow>();
    };
    UIBaseWindow* first = makeWindow("First");
    UIBaseWindow* second = makeWindow("Second");
    first->Show();
    second->Show();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    first->Hide();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);  // windows are not counted
    EXPECT_TRUE(second->IsActive());
    parent->SetActive(false);
    EXPECT_TRUE(second->IsActive());  // its own switch, whatever the parent says
    EXPECT_FALSE(first->IsActive());
}
