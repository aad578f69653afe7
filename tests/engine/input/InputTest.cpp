/*
 * Plays scripted keys, axis values, touches and button actions into a running world and checks
 * what Input and the buttons report frame by frame. A test queues timed entries on a ScriptedInput
 * that the runtime already owns, ticks frames of fixed length, and reads the result after each
 * tick or from a behaviour inside it. Entry times count from the start of the world, so the number
 * of frames ticked so far decides which entries have been applied. The last test needs no frames
 * and checks key names alone.
 */
#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

// Frames of 0.1 s: frame n ends at n × 0.1 s of real time, so an input at 0.15 s lands in frame 2.
constexpr float kFrame = 0.1f;

class InputTest : public ::testing::Test {
protected:
    // The runtime takes ownership of the script, so the reference is taken before the move and
    // stays good only while the runtime keeps this source. Entries can still be added through it,
    // which lets a test chain them after the call.
    ScriptedInput& Script() {
        auto script = std::make_unique<ScriptedInput>();
        ScriptedInput& raw = *script;
        world.runtime.SetInputSource(std::move(script));
        return raw;
    }
    void Frame() { world.runtime.Tick(kFrame); }

    testing_support::TestWorld world;
};

TEST_F(InputTest, KeysAreHeldUntilReleasedAndDownOnlyInTheirFirstFrame) {
    Script()
        .AddKey(0.15, KeyCode::R, true)
        .AddKey(0.35, KeyCode::R, false)
        .AddKey(0.45, KeyCode::Space, true)  // a tap within one frame still counts as down
        .AddKey(0.46, KeyCode::Space, false);
    struct Expected {
        bool rHeld, rDown, spaceHeld, spaceDown;
    };
    // R goes down at 0.15 s and up at 0.35 s, so it is held in frames 2 and 3 and gone in frame 4.
    // Space goes down and up within frame 5: it counts as down there although it is no longer
    // held.
    const Expected frames[] = {
        {false, false, false, false}, {true, true, false, false},  {true, false, false, false},
        {false, false, false, false}, {false, false, false, true}, {false, false, false, false},
    };
    for (size_t i = 0; i < std::size(frames); ++i) {
        Frame();
        const Expected& e = frames[i];
        EXPECT_EQ(Input::GetKey(KeyCode::R), e.rHeld) << "frame " << i + 1;
        EXPECT_EQ(Input::GetKeyDown(KeyCode::R), e.rDown) << "frame " << i + 1;
        EXPECT_EQ(Input::GetKey(KeyCode::Space), e.spaceHeld) << "frame " << i + 1;
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), e.spaceDown) << "frame " << i + 1;
        EXPECT_FALSE(Input::GetKey(KeyCode::LeftShift)) << "frame " << i + 1;
    }
}

TEST_F(InputTest, HorizontalAxisKeepsItsValueWithinRange) {
    Script().AddAxis(0.15, 0.6f).AddAxis(0.35, 3).AddAxis(0.45, -7).AddAxis(0.55, std::nanf(""));
    LogCapture log;
    // The value stays until the next entry: 0.6 lasts through frame 3, 3 is cut to 1 in frame 4
    // and -7 to -1 in frame 5. The NaN of frame 6 is dropped, so -1 remains.
    const float frames[] = {0, 0.6f, 0.6f, 1, -1, -1};
    for (size_t i = 0; i < std::size(frames); ++i) {
        Frame();
        EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), frames[i]) << "frame " << i + 1;
    }
    EXPECT_TRUE(log.Contains("axis Horizontal value NaN ignored"));

    // Read twice on purpose: an unknown axis gives 0 each time but is logged only once.
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
    EXPECT_EQ(log.Count("unknown axis 'Vertical'"), 1);
}

TEST_F(InputTest, SwipeMovesForOneFrameThenRestsUntilLifted) {
    Script()
        .AddTouch(0.15, ScriptedInput::TouchAction::Begin, {100, 200})
        .AddTouch(0.25, ScriptedInput::TouchAction::Move, {40, 0})
        .AddTouch(0.26, ScriptedInput::TouchAction::Move, {5, -3})  // same frame: movements add up
        .AddTouch(0.45, ScriptedInput::TouchAction::End);
    struct Expected {
        int count;
        TouchPhase phase;
        Vector2 position, delta;
    };
    // Both moves fall in frame 3 and sum to (45, -3), taking the finger from (100, 200) to (145,
    // 197). The lift in frame 5 still shows the touch once, as Ended with no movement, and only
    // frame 6 is empty.
    const Expected frames[] = {
        {0, {}, {}, {}},
        {1, TouchPhase::Began, {100, 200}, {0, 0}},
        {1, TouchPhase::Moved, {145, 197}, {45, -3}},
        {1, TouchPhase::Stationary, {145, 197}, {0, 0}},
        {1, TouchPhase::Ended, {145, 197}, {0, 0}},
        {0, {}, {}, {}},
    };
    for (size_t i = 0; i < std::size(frames); ++i) {
        Frame();
        const Expected& e = frames[i];
        ASSERT_EQ(Input::touchCount(), e.count) << "frame " << i + 1;
        // Without a touch, index 0 would be out of range, so there is nothing more to compare.
        if (e.count == 0) continue;
        const Touch touch = Input::GetTouch(0);
        EXPECT_EQ(touch.fingerId, 0);
        EXPECT_EQ(touch.phase, e.phase) << "frame " << i + 1 << ": " << ToString(touch.phase);
        EXPECT_EQ(touch.position, e.position) << "frame " << i + 1;
        EXPECT_EQ(touch.deltaPosition, e.delta) << "frame " << i + 1;
    }
}

TEST_F(InputTest, TouchMistakesAreReportedAndHarmless) {
    Screen::SetResolution(1080, 1920);
    Script()
        .AddTouch(0.15, ScriptedInput::TouchAction::Move, {-30, 0}, 2)  // no begin needed for a swipe
        .AddTouch(0.25, ScriptedInput::TouchAction::End, {}, 5);
    LogCapture log;
    Frame();
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    const Touch touch = Input::GetTouch(0);
    EXPECT_EQ(touch.fingerId, 2);
    EXPECT_EQ(touch.phase, TouchPhase::Moved);
    // A finger that moves without a begin starts from the middle of the screen: (540, 960) at 1080
    // by 1920, then 30 to the left gives 510.
    EXPECT_EQ(touch.position, Vector2(510, 960));
    EXPECT_EQ(touch.deltaPosition, Vector2(-30, 0));

    Frame();
    EXPECT_TRUE(log.Contains("finger 5 lifted but not down"));
    EXPECT_EQ(Input::touchCount(), 1) << "finger 2 is still down";
    EXPECT_EQ(Input::GetTouch(3).phase, TouchPhase::Began) << "a default touch";
    EXPECT_TRUE(log.Contains("touch index 3 out of range (1 touches)"));
}

// What a behaviour read in each pass of a frame.
struct Reading {
    // Several readings share a frame number, as the fixed passes and the update of one frame each
    // add their own.
    int64_t frame;
    bool fixed;
    bool eDown, eHeld;
    float horizontal;
};

class InputRecorder final : public Behaviour {
public:
    std::vector<Reading> readings;
    void FixedUpdate() override { Record(true); }
    void Update() override { Record(false); }

private:
    void Record(bool fixed) {
        readings.push_back({Time::frameCount(), fixed, Input::GetKeyDown(KeyCode::E),
                            Input::GetKey(KeyCode::E), Input::GetAxis("Horizontal")});
    }
};

TEST_F(InputTest, FixedUpdateAndUpdateOfAFrameSeeTheSameInput) {
    Script().AddKey(0.15, KeyCode::E, true).AddAxis(0.15, -0.5f);
    auto* recorder = GameObject::Create("monster")->AddComponent<InputRecorder>();
    // The key and the axis are both due at 0.15 s, so frame 1 sees neither, frame 2 sees the press
    // and frame 3 sees the key only as held.
    for (int i = 0; i < 3; ++i) Frame();  // 0.1 s frames hold five fixed steps each

    for (int64_t frame = 1; frame <= 3; ++frame) {
        int fixedSteps = 0;
        for (const Reading& r : recorder->readings) {
            if (r.frame != frame) continue;
            // A bool adds 0 or 1, so this counts the fixed passes of the frame.
            fixedSteps += r.fixed;
            EXPECT_EQ(r.eDown, frame == 2) << "frame " << frame << (r.fixed ? " fixed" : " update");
            EXPECT_EQ(r.eHeld, frame >= 2) << "frame " << frame << (r.fixed ? " fixed" : " update");
            EXPECT_FLOAT_EQ(r.horizontal, frame >= 2 ? -0.5f : 0) << "frame " << frame;
        }
        // The bound is one below the five steps a frame should hold, so a step that rounding
        // pushes over a frame's edge does not fail the test. It also keeps the checks above from
        // passing on an empty list.
        EXPECT_GE(fixedSteps, 4) << "frame " << frame;
    }
}

TEST_F(InputTest, ScriptedButtonsAreReachedByObjectName) {
    struct Counts {
        int clicks = 0, downs = 0, ups = 0;
    };
    auto makeButton = [](const char* name, Counts& counts) {
        auto* button = GameObject::Create(name)->AddComponent<Button>();
        // The callbacks refer to the caller's counts, which must therefore stay alive for as long
        // as the script can reach the button.
        button->onClick.Bind([&] { ++counts.clicks; });
        button->onPointerDown.Bind([&] { ++counts.downs; });
        button->onPointerUp.Bind([&] { ++counts.ups; });
        return button;
    };
    Counts rage, left, hidden, locked;
    makeButton("RageButton", rage);
    makeButton("LeftButton", left);
    makeButton("Hidden", hidden)->gameObject()->SetActive(false);
    makeButton("Locked", locked)->interactable = false;
    GameObject::Create("NotAButton");

    using Action = ScriptedInput::ButtonAction;
    Script()
        .AddButton(0.15, "RageButton", Action::Click)
        .AddButton(0.15, "LeftButton", Action::Press)
        .AddButton(0.35, "LeftButton", Action::Release)
        .AddButton(0.15, "Hidden", Action::Click)
        .AddButton(0.15, "Locked", Action::Press)
        .AddButton(0.15, "NotAButton", Action::Release);
    LogCapture log;

    // Frame 1 ends at 0.1 s, before the earliest entry at 0.15 s.
    Frame();
    EXPECT_EQ(rage.clicks, 0) << "not yet due";
    Frame();
    EXPECT_EQ(rage.clicks, 1);
    EXPECT_EQ(left.downs, 1);
    EXPECT_EQ(left.ups, 0) << "still held";
    // Two frames on, the time is 0.4 s, past the release due at 0.35 s.
    Frame();
    Frame();
    EXPECT_EQ(left.ups, 1);
    // A scripted press and release call the pointer events only; a click has to be scripted as its
    // own action.
    EXPECT_EQ(left.clicks, 0);
    EXPECT_EQ(rage.clicks, 1) << "applied once";

    EXPECT_EQ(hidden.clicks, 0);
    EXPECT_TRUE(log.Contains("no active button 'Hidden' to click"));
    EXPECT_TRUE(log.Contains("no active button 'NotAButton' to release"));
    EXPECT_EQ(locked.downs, 0) << "not interactable";
    EXPECT_FALSE(log.Contains("'Locked'")) << "a greyed button is there, just not usable";
}

TEST_F(InputTest, KeyNamesReadBackAsSpelled) {
    const std::pair<KeyCode, const char*> names[] = {
        {KeyCode::A, "A"},
        {KeyCode::R, "R"},
        {KeyCode::Z, "Z"},
        {KeyCode::Alpha0, "Alpha0"},
        {KeyCode::Space, "Space"},
        {KeyCode::Escape, "Escape"},
        {KeyCode::LeftShift, "LeftShift"},
        {KeyCode::UpArrow, "UpArrow"},
        {KeyCode::RightArrow, "RightArrow"},
    };
    for (auto [key, name] : names) {
        EXPECT_STREQ(ToString(key), name);
        // Parsing has to undo ToString exactly, as scripts name their keys by these spellings.
        EXPECT_EQ(ParseKeyCode(name), key) << name;
    }
    EXPECT_EQ(ParseKeyCode("None"), std::nullopt);
    EXPECT_EQ(ParseKeyCode("r"), std::nullopt) << "names are exact";
}

}  // namespace
}  // namespace engine
