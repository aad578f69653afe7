/*
 * Instantiates the task row template and checks that its references are wired and that it starts
 * in the failed look, so code filling a row has to switch on the done image and star itself.
 */
#include <gtest/gtest.h>

#include "content/TaskStatRowPrefab.h"
#include "game/ui/hud/UITaskStatWidget.h"
#include "support/TestWorld.h"

using namespace Marnivo;

namespace {

TEST(UITaskStatWidgetTest, TheRowTemplateComesWiredAsAFailedTaskWithoutItsStar) {
    testing_support::TestWorld world;
    engine::GameObject* row = engine::Instantiate(TaskStatRowPrefab());
    ASSERT_NE(row, nullptr);
    auto* widget = row->GetComponent<UITaskStatWidget>();
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->taskText && widget->incomeText && widget->imgTask);
    // Asserted rather than expected, because the lines below dereference all three.
    ASSERT_TRUE(widget->doneImage && widget->failedImage && widget->starImage);
    EXPECT_FALSE(widget->doneImage->activeSelf());
    EXPECT_TRUE(widget->failedImage->activeSelf());
    EXPECT_FALSE(widget->starImage->activeSelf());
}

}  // namespace
