/*
 * Pages the upgrade list with its arrows and checks where the view lands. One press moves the
 * normalized position by 0.6, held between 0 and 1; it jumps while time stands still and slides
 * for half a second while the game runs.
 */
#include <gtest/gtest.h>

#include "MapScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/ScrollRect.h"

namespace {

// The upgrade window's row list, paged by its arrows.
struct ScrollerScene : testing_support::MapScene {
    ScrollerScene() {
        Press("UpgradeButton");
        world.Frame();
        list = engine::GameObject::Find("UpgradeList")->GetComponent<engine::ScrollRect>();
    }
    float Position() const { return list->horizontalNormalizedPosition(); }

    engine::ScrollRect* list = nullptr;
};

TEST(ContentScrollerWidgetTest, WhileTheGameIsPausedTheArrowsJumpAndStopAtTheEnds) {
    ScrollerScene scene;
    EXPECT_EQ(scene.Position(), 0);
    engine::Time::SetTimeScale(0);  // as a window over it would
    // From 0.6 a full step would reach 1.2, so it stops at 1. Going back gives 0.4, and then 0
    // instead of -0.2.
    for (const float expected : {0.6f, 1.0f, 1.0f}) {
        scene.Press("ArrowRight");
        EXPECT_FLOAT_EQ(scene.Position(), expected);
    }
    scene.Press("ArrowLeft");
    EXPECT_FLOAT_EQ(scene.Position(), 0.4f);
    scene.Press("ArrowLeft");
    EXPECT_FLOAT_EQ(scene.Position(), 0);
}

TEST(ContentScrollerWidgetTest, DuringPlayTheArrowsSlideForHalfASecondEasingOut) {
    ScrollerScene scene;
    ASSERT_EQ(engine::Time::timeScale(), 1);  // the upgrade window lets the game run
    scene.Press("ArrowRight");
    // The press only starts the slide; the position changes as time passes.
    EXPECT_EQ(scene.Position(), 0);
    scene.world.Run(0.25);
    // Half the time leaves an eighth of the way to go, so the view stands at 0.6 * 0.875 = 0.525.
    EXPECT_NEAR(scene.Position(), 0.6f * (1 - 0.5f * 0.5f * 0.5f), 1e-3);  // out-cubic at half time
    scene.world.Run(0.25);
    EXPECT_FLOAT_EQ(scene.Position(), 0.6f);
    for (const float expected : {1.0f, 1.0f}) {
        scene.Press("ArrowRight");
        scene.world.Run(0.5);
        EXPECT_FLOAT_EQ(scene.Position(), expected);
    }
}

TEST(ContentScrollerWidgetTest, APressDuringASlideStartsFromWhereTheViewStands) {
    ScrollerScene scene;
    scene.Press("ArrowRight");
    scene.world.Run(0.25);
    scene.Press("ArrowLeft");  // back towards 0 from about 0.525, not fighting the first slide
    // Longer than one slide, so a first slide still running would have pulled the view away from
    // 0.
    scene.world.Run(0.6);
    EXPECT_FLOAT_EQ(scene.Position(), 0);
}

}  // namespace
