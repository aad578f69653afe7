/*
 * Checks when the steering hint is visible during a level. A small scene wrapper prepares the
 * saved record, builds the level and attaches the hint to the HUD; the tests then apply input and
 * let time run before looking at the hint's active flag. The hint appears only on a first play and
 * disappears for good at the first input that really steers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/monster/MonsterScene.h"
#include "game/ui/hud/UIControlsTutor.h"

using namespace Marnivo;
using engine::ScriptedInput;

namespace {

// The level's monster and HUD with the steering hint, after the hint's first frame.
struct TutorScene {
    explicit TutorScene(bool firstPlay) {
        PersistentDataManager& record = scene.MakeRoot();
        // An unlocked entry at index 1 is what marks this as not the first play; it has to be in
        // the record before the scene is built.
        if (!firstPlay) record.levelData[1].unlocked = true;
        scene.Build();
        engine::World::BuildScope scope(engine::World::Current());
        hint = engine::GameObject::Create("ControlsTutor", scene.hud->gameObject());
        hint->AddComponent<UIControlsTutor>();
    }

    testing_support::MonsterScene scene;
    engine::GameObject* hint = nullptr;
};

TEST(UIControlsTutorTest, OutsideTheFirstPlayTheHintIsNeverShown) {
    TutorScene level(false);
    level.scene.Run(level.scene.kFrame);
    EXPECT_FALSE(level.hint->activeSelf());
}

TEST(UIControlsTutorTest, TheHintGoesAtTheFirstSteeringInputOfAnyKindAndOnlyThen) {
    struct Case {
        const char* input;
        std::function<void(TutorScene&)> apply;
        // Whether the hint must be gone afterwards. An axis value of -0.2 counts as steering,
        // while 0.1 sits on the edge of the dead band and does not.
        bool steers;
    };
    const Case cases[] = {
        {"left button", [](TutorScene& l) { l.scene.control->OnLeftButtonDown(); }, true},
        {"right button", [](TutorScene& l) { l.scene.control->OnRightButtonDown(); }, true},
        {"finger moving",
         [](TutorScene& l) {
             ScriptedInput& input = l.scene.Script();
             input.AddTouch(l.scene.At(1), ScriptedInput::TouchAction::Begin, {540, 960});
             input.AddTouch(l.scene.At(2), ScriptedInput::TouchAction::Move, {1, 0});
         },
         true},
        {"axis to the left", [](TutorScene& l) { l.scene.Script().AddAxis(l.scene.At(1), -0.2f); }, true},
        {"finger only put down",
         [](TutorScene& l) {
             l.scene.Script().AddTouch(l.scene.At(1), ScriptedInput::TouchAction::Begin, {540, 960});
         },
         false},
        {"axis at the dead band", [](TutorScene& l) { l.scene.Script().AddAxis(l.scene.At(1), 0.1f); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        // A new level for each case, because a hint that has gone would stay hidden for the cases
        // after it.
        TutorScene level(true);
        level.scene.Run(0.1);
        // Without this check a hint that never appeared would pass all the steering cases.
        ASSERT_TRUE(level.hint->activeSelf());
        c.apply(level);
        level.scene.Run(0.1);
        EXPECT_EQ(level.hint->activeSelf(), !c.steers);
        if (!c.steers) continue;
        // Letting go of both buttons ends the steering, so a hint that merely followed the current
        // input would come back here.
        level.scene.control->OnLeftButtonUp();
        level.scene.control->OnRightButtonUp();
        level.scene.Run(0.1);
        EXPECT_FALSE(level.hint->activeSelf());  // gone for the rest of the level
    }
}

}  // namespace
