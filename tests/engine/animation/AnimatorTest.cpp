/*
 * Runs animation state machines in a simulated world and checks what they do frame by frame. The
 * helper functions build controller data: parameters, conditions and transitions go into states,
 * and the states into a one-layer controller that an Animator on a fresh game object plays. Tests
 * then set parameters or call Play, advance the world, and compare the current state, its
 * normalized time, or a text log written by behaviours and event listeners. Order matters
 * throughout: behaviours hear nothing until the Animator's first advance, and a transition waits
 * for a frame, while Play switches at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;
using Log = std::vector<std::string>;

// Leaves the default value as the struct has it; a test that needs another one sets it on the
// result, as done with defaultInt further down.
AnimatorControllerParameter Parameter(std::string name, Type type) {
    AnimatorControllerParameter parameter;
    parameter.name = std::move(name);
    parameter.type = type;
    return parameter;
}

// Bools and triggers only need a name.
AnimatorCondition When(std::string parameter, Mode mode = Mode::If, float threshold = 0) {
    // The aggregate takes the mode first, while this helper takes the name first so that the other
    // two arguments can be left out.
    return {mode, std::move(parameter), threshold};
}

// With no conditions and no exit time this names only a destination. Fields such as
// canTransitionToSelf keep the struct's defaults unless a test changes them.
AnimatorStateTransition To(std::string destination, std::vector<AnimatorCondition> conditions = {}) {
    AnimatorStateTransition transition;
    transition.destinationState = std::move(destination);
    transition.conditions = std::move(conditions);
    return transition;
}

// The exit time is counted in passes through the state, not in seconds: 1 is the end of a pass, so
// in a state 0.5 seconds long it is reached after half a second.
AnimatorStateTransition AtExit(std::string destination, float exitTime,
                               std::vector<AnimatorCondition> conditions = {}) {
    AnimatorStateTransition transition = To(std::move(destination), std::move(conditions));
    transition.hasExitTime = true;
    transition.exitTime = exitTime;
    return transition;
}

// The length is in seconds. Events and behaviours are not arguments; tests assign them to the
// returned state before handing it to Machine, which takes the states by value.
AnimatorState State(std::string name, float length, std::vector<AnimatorStateTransition> transitions = {}) {
    AnimatorState state;
    state.name = std::move(name);
    state.length = length;
    state.transitions = std::move(transitions);
    return state;
}

// Names no default state, so the first state in the list is the one the tests expect to start in.
// The anyState transitions belong to the layer and are looked at before those of the current
// state.
AnimatorControllerPtr Machine(std::vector<AnimatorState> states,
                              std::vector<AnimatorControllerParameter> parameters = {},
                              std::vector<AnimatorStateTransition> anyState = {}) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Test";
    controller->parameters = std::move(parameters);
    AnimatorControllerLayer layer;
    layer.states = std::move(states);
    layer.anyStateTransitions = std::move(anyState);
    controller->layers.push_back(std::move(layer));
    return controller;
}

using Reaction = std::function<void(Animator&, const AnimatorStateInfo&)>;

// Turns two callables into a state machine behaviour, so that a test can write its reaction
// inline. Either one may be left empty; the checks before the calls are needed because calling an
// empty std::function throws.
class Reacting : public StateMachineBehaviour {
public:
    Reacting(Reaction onEnter, Reaction onExit) : onEnter_(std::move(onEnter)), onExit_(std::move(onExit)) {}
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int) override {
        if (onEnter_) onEnter_(animator, state);
    }
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int) override {
        if (onExit_) onExit_(animator, state);
    }

private:
    Reaction onEnter_;
    Reaction onExit_;
};

StateMachineBehaviourFactory Reacts(Reaction onEnter, Reaction onExit = {}) {
    // Captures by value because the factory outlives this call. Each call makes a new behaviour
    // with its own copies of the callables, but whatever those hold by reference stays shared.
    return [=] { return std::make_unique<Reacting>(onEnter, onExit); };
}

// Writes "enter X" / "exit X".
StateMachineBehaviourFactory Records(Log& log) {
    // The log is held by reference, so behaviours from different states and Animators append to
    // one list and their relative order can be checked. The log must outlive the calls that write
    // to it.
    return Reacts([&log](Animator&, const AnimatorStateInfo& state) { log.push_back("enter " + state.name); },
                  [&log](Animator&, const AnimatorStateInfo& state) { log.push_back("exit " + state.name); });
}

// Writes down the events its object receives as name plus number: "Step" with parameter 1 becomes
// "Step1", and an event with the default parameter ends in 0.
class EventListener : public Behaviour {
public:
    Log heard;
    void OnAnimationEvent(const AnimationEvent& event) override {
        heard.push_back(event.functionName + std::to_string(event.intParameter));
    }
};

// The time is a fraction of the pass: 0 is its start and 1 its end. In a state one second long,
// 0.25 is due a quarter of a second into each pass.
AnimationEvent Event(float time, std::string function, int32_t parameter = 0) {
    AnimationEvent event;
    event.normalizedTime = time;
    event.functionName = std::move(function);
    event.intParameter = parameter;
    return event;
}

// Gives each test a world and a "timer" Animator with a one-second Timer_Idle and a two-second
// Timer_Blink. Tests that need other machines build them beside it with Animated.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto controller = std::make_shared<AnimatorController>();
        controller->name = "Timer";
        controller->layers.push_back({"Base Layer", {{"Timer_Idle", 1}, {"Timer_Blink", 2}}, ""});
        animator = GameObject::Create("timer")->AddComponent<Animator>();
        animator->SetController(controller);
    }

    // Returns a plain pointer that the caller does not own; the component belongs to its game
    // object. No frame runs here, so the caller can still set parameters, play a state or add
    // listeners before the first advance.
    Animator* Animated(const AnimatorControllerPtr& controller, const std::string& name = "animated") {
        auto* made = GameObject::Create(name)->AddComponent<Animator>();
        made->SetController(controller);
        return made;
    }
    // Gone before the next case runs.
    void Discard(Animator* used) {
        Destroy(used->gameObject());
        // The destruction is carried out by running a frame. Without it, an Animator from the
        // previous case could go on writing to a log the next case shares. The pointer must not be
        // used afterwards.
        world.Frame();
    }

    testing_support::TestWorld world;
    Animator* animator = nullptr;
    Log log;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndPlaySwitchesAtOnce) {
    EXPECT_EQ(animator->CurrentStateName(), "Timer_Idle");
    // Moves the idle state to a time above zero, so that the zero read after Play shows that the
    // new state began at its own start.
    world.Run(0.5);
    animator->Play("Timer_Blink");
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Timer_Blink"));
    EXPECT_FLOAT_EQ(info.length, 2);
    EXPECT_FLOAT_EQ(info.normalizedTime, 0);

    // Half a second into a two-second state is a normalized time of 0.25, so the zero below can
    // only come from starting over.
    world.Run(0.5);
    animator->Play("Timer_Blink");  // playing it again starts it over
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0);
    EXPECT_EQ(animator->CurrentStateName(1), "");  // no such layer
}

TEST_F(AnimatorTest, AnUnknownStateIsOneWarningAndChangesNothing) {
    world.Run(0.5);
    // Hides the fixture's log within this test: this one captures the engine's debug output, not
    // the behaviours' entries.
    LogCapture log;
    animator->Play("Timer_Spin");
    // The count has to be checked here, before the second Animator below adds a warning of its
    // own.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("Animator: no state Timer_Spin"));
    EXPECT_EQ(animator->CurrentStateName(), "Timer_Idle");
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5, 1e-4);

    // An Animator without a controller has no states at all, so Play takes the same path as for an
    // unknown name: it warns and leaves the current state name empty.
    auto* bare = GameObject::Create("bare")->AddComponent<Animator>();
    bare->Play("Timer_Idle");
    EXPECT_TRUE(log.Contains("Animator: no state Timer_Idle"));
    EXPECT_EQ(bare->CurrentStateName(), "");
}

// Normalized time counts passes and keeps growing when the state loops. In the two-second
// Timer_Blink, one second gives 0.5 and two more give 1.5.
TEST_F(AnimatorTest, NormalizedTimeFollowsGameTime) {
    animator->Play("Timer_Blink");
    world.Run(1);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5, 1e-4);
    world.Run(2);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.5, 1e-4);

    Time::SetTimeScale(0);  // a window is open
    world.Run(3);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.5, 1e-4);

    Time::SetTimeScale(2);
    // The argument of Run is unscaled time: half a second at scale 2 is one second of game time,
    // or half a pass, which takes 1.5 to 2.
    world.Run(0.5);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 2, 1e-4);
}

TEST_F(AnimatorTest, ParametersAreKeptByNameAndDeclaredOnesStartAtTheirDefaults) {
    // The fixture's controller declares no parameters, so these calls also show that undeclared
    // names can be set and read back. A trigger is read through GetBool.
    animator->SetBool("hurry", true);
    animator->SetInteger("stage", 3);
    animator->SetFloat("speed", 0.25f);
    animator->SetTrigger("hit");
    EXPECT_TRUE(animator->GetBool("hurry"));
    EXPECT_EQ(animator->GetInteger("stage"), 3);
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0.25f);
    EXPECT_TRUE(animator->GetBool("hit"));
    animator->ResetTrigger("hit");
    EXPECT_FALSE(animator->GetBool("hit"));
    EXPECT_FALSE(animator->GetBool("never set"));
    EXPECT_EQ(animator->GetInteger("never set"), 0);

    // A new controller keeps them; what it declares and was never set takes its default.
    auto declaring = std::make_shared<AnimatorController>();
    // Both names declare 7 as default, but "stage" was already set to 3 and keeps it. Only "level"
    // takes the 7.
    for (const char* name : {"stage", "level"}) {
        AnimatorControllerParameter parameter = Parameter(name, Type::Int);
        parameter.defaultInt = 7;
        declaring->parameters.push_back(parameter);
    }
    animator->SetController(declaring);
    EXPECT_EQ(animator->GetInteger("stage"), 3);
    EXPECT_EQ(animator->GetInteger("level"), 7);
    // The new controller has no layers, so the states of the old one are gone although the
    // parameter values stayed.
    EXPECT_EQ(animator->layerCount(), 0);
}

TEST_F(AnimatorTest, BrokenControllerDataIsReported) {
    auto controller = std::make_shared<AnimatorController>();
    controller->parameters = {Parameter("speed", Type::Float)};
    // The default state does not exist, so this layer ends up with no current state. The second
    // layer has its own faults but still starts, which shows that one bad layer does not stop the
    // others.
    controller->layers.push_back({"Base Layer", {{"Still", 0}}, "Missing"});
    controller->layers.push_back({"Overlay", {{"Still", 0}}, ""});
    // One transition for each check: a destination that does not exist, a parameter that was never
    // declared, and a mode that does not suit a float.
    controller->layers[1].states[0].transitions = {
        To("Nowhere"), To("Still", {When("speeed", Mode::Greater)}), To("Still", {When("speed", Mode::If)})};
    controller->layers[1].states[0].behaviours = {nullptr};
    // The capture must start before SetController, since the data is checked there and not when a
    // frame runs.
    LogCapture log;
    animator->SetController(controller);
    EXPECT_TRUE(log.Contains("Animator: no state Missing"));
    EXPECT_EQ(log.Count("Animator: state Still has no length"), 2);
    EXPECT_TRUE(log.Contains("Animator: no state Nowhere"));
    EXPECT_TRUE(log.Contains("Animator: no parameter speeed"));
    EXPECT_TRUE(log.Contains("Animator: parameter speed cannot be tested with If"));
    EXPECT_TRUE(log.Contains("Animator: state Still has an empty behaviour"));
    EXPECT_EQ(animator->CurrentStateName(0), "");
    EXPECT_EQ(animator->CurrentStateName(1), "Still");
    world.Run(1);
    // With a length of zero there is nothing to divide the elapsed time by, so normalized time
    // stays 0 instead of becoming infinite or NaN.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(1).normalizedTime, 0);
}

// One row of the condition table: a parameter "p" of the given type, a single condition on it, and
// whether the transition should be taken on the next frame.
struct ConditionCase {
    const char* name;
    Type type;
    Mode mode;
    float threshold;
    std::function<void(Animator&)> set;  // to the parameter "p"
    bool fires;
};

TEST_F(AnimatorTest, EachConditionKindTestsItsParameter) {
    const auto setBool = [](bool v) { return [=](Animator& a) { a.SetBool("p", v); }; };
    const auto setInt = [](int32_t v) { return [=](Animator& a) { a.SetInteger("p", v); }; };
    const auto setFloat = [](float v) { return [=](Animator& a) { a.SetFloat("p", v); }; };
    // Leaves the parameter at its default, which is false or 0 here. That is enough for IfNot and
    // for Equals 0 to hold.
    const auto leave = [](Animator&) {};
    // The rows named "at" pin down that Greater and Less are strict: 2 is not greater than 2. The
    // last two pair a mode with an unsuitable type; they must not fire even though the values, 1
    // and true, would pass if treated as numbers or flags.
    const ConditionCase cases[] = {
        {"bool If, set", Type::Bool, Mode::If, 0, setBool(true), true},
        {"bool If, unset", Type::Bool, Mode::If, 0, leave, false},
        {"bool IfNot, unset", Type::Bool, Mode::IfNot, 0, leave, true},
        {"bool IfNot, set", Type::Bool, Mode::IfNot, 0, setBool(true), false},
        {"int Greater, above", Type::Int, Mode::Greater, 2, setInt(3), true},
        {"int Greater, at", Type::Int, Mode::Greater, 2, setInt(2), false},
        {"int Less, below", Type::Int, Mode::Less, 2, setInt(1), true},
        {"int Less, at", Type::Int, Mode::Less, 2, setInt(2), false},
        {"int Equals, equal", Type::Int, Mode::Equals, 2, setInt(2), true},
        {"int Equals, other", Type::Int, Mode::Equals, 2, setInt(3), false},
        {"int Equals, the default", Type::Int, Mode::Equals, 0, leave, true},
        {"int NotEqual, other", Type::Int, Mode::NotEqual, 2, setInt(3), true},
        {"int NotEqual, equal", Type::Int, Mode::NotEqual, 2, setInt(2), false},
        {"float Greater, above", Type::Float, Mode::Greater, 0.5f, setFloat(0.6f), true},
        {"float Greater, at", Type::Float, Mode::Greater, 0.5f, setFloat(0.5f), false},
        {"float Less, below", Type::Float, Mode::Less, 0.5f, setFloat(0.4f), true},
        {"float Less, above", Type::Float, Mode::Less, 0.5f, setFloat(0.6f), false},
        {"float Equals, equal", Type::Float, Mode::Equals, 0.5f, setFloat(0.5f), true},
        {"float NotEqual, equal", Type::Float, Mode::NotEqual, 0.5f, setFloat(0.5f), false},
        {"trigger, set", Type::Trigger, Mode::If, 0, [](Animator& a) { a.SetTrigger("p"); }, true},
        {"trigger, unset", Type::Trigger, Mode::If, 0, leave, false},
        {"If on a float never holds", Type::Float, Mode::If, 0, setFloat(1), false},
        {"Greater on a bool never holds", Type::Bool, Mode::Greater, 0, setBool(true), false},
    };
    for (const ConditionCase& c : cases) {
        // A new Animator for each row, so that a value set for one case cannot reach the next.
        Animator* tested =
            Animated(Machine({State("From", 1, {To("To", {When("p", c.mode, c.threshold)})}), State("To", 1)},
                             {Parameter("p", c.type)}));
        c.set(*tested);
        world.Frame();
        EXPECT_EQ(tested->CurrentStateName(), c.fires ? "To" : "From") << c.name;
    }
}

// "go" stays on, so from A both transitions match and B wins by being listed first. B's own
// transition to C matches as well, but is left for the following frame.
TEST_F(AnimatorTest, OneTransitionPerFrameAnyStateFirstThenListOrder) {
    Animator* chain = Animated(Machine(
        {State("A", 1, {To("B", {When("go")}), To("C", {When("go")})}),
         State("B", 1, {To("C", {When("go")})}), State("C", 1), State("Alarm", 1)},
        {Parameter("go", Type::Bool), Parameter("alarm", Type::Bool)}, {To("Alarm", {When("alarm")})}));
    world.Frame();
    chain->SetBool("go", true);
    world.Frame();
    EXPECT_EQ(chain->CurrentStateName(), "B");  // the first that matches, and no further this frame
    world.Frame();
    EXPECT_EQ(chain->CurrentStateName(), "C");

    // Back in A, both "go" and "alarm" are on. The any-state transition wins over A's transition
    // to B.
    chain->Play("A");
    chain->SetBool("alarm", true);
    world.Frame();
    EXPECT_EQ(chain->CurrentStateName(), "Alarm");
    world.Frame();  // not into itself again while the alarm stays on
    // The alarm still matches on this frame. Entering Alarm again would have put its time back to
    // 0.
    EXPECT_GT(chain->GetCurrentAnimatorStateInfo().normalizedTime, 0);
}

TEST_F(AnimatorTest, ExitTimeFiresWhenPlaybackReachesItAndAgainAtLaterPasses) {
    Animator* timed = Animated(Machine(
        {State("A", 0.5f, {AtExit("B", 1)}), State("B", 1, {AtExit("C", 1, {When("go")})}), State("C", 1)},
        {Parameter("go", Type::Bool)}));
    // A lasts half a second, so 0.45 seconds is 0.9 of a pass, just short of the exit time. The
    // next 0.1 seconds crosses 1.
    world.Run(0.45);
    EXPECT_EQ(timed->CurrentStateName(), "A");
    world.Run(0.1);
    EXPECT_EQ(timed->CurrentStateName(), "B");  // no conditions: at the end of A's pass

    world.Run(1.1);  // B's pass ended while "go" was off: it loops on
    EXPECT_EQ(timed->CurrentStateName(), "B");
    EXPECT_GT(timed->GetCurrentAnimatorStateInfo().normalizedTime, 1);
    // B is now a little past 1.1 passes. Half a second more gives about 1.6 and crosses no pass
    // end; the half second after that crosses 2, where the exit time of 1 counts again.
    timed->SetBool("go", true);
    world.Run(0.5);
    EXPECT_EQ(timed->CurrentStateName(), "B");  // "go" alone is not enough before the next pass ends
    world.Run(0.5);
    EXPECT_EQ(timed->CurrentStateName(), "C");
}

// A needs both "hit" and "ready", and B would go back to A on "hit" alone. A trigger used up too
// early would keep A from leaving, and one not used up would send B straight back.
TEST_F(AnimatorTest, ATriggerIsUsedUpOnlyByTheTransitionThatFires) {
    Animator* hit = Animated(Machine(
        {State("A", 1, {To("B", {When("hit"), When("ready")})}), State("B", 1, {To("A", {When("hit")})})},
        {Parameter("hit", Type::Trigger), Parameter("ready", Type::Bool),
         Parameter("unused", Type::Trigger)}));
    hit->SetTrigger("hit");
    hit->SetTrigger("unused");
    world.Frame();
    EXPECT_EQ(hit->CurrentStateName(), "A");  // not ready: the trigger waits
    EXPECT_TRUE(hit->GetBool("hit"));

    hit->SetBool("ready", true);
    world.Frame();
    EXPECT_EQ(hit->CurrentStateName(), "B");
    EXPECT_FALSE(hit->GetBool("hit"));
    world.Frame();
    EXPECT_EQ(hit->CurrentStateName(), "B");  // used up: it does not take B back to A
    // No transition tests this trigger, so nothing that fired has used it up.
    EXPECT_TRUE(hit->GetBool("unused"));
}

TEST_F(AnimatorTest, ASelfTransitionStartsThePassAnewAndTellsTheBehaviourAgain) {
    struct Case {
        bool canTransitionToSelf;
        Log log;
        float normalizedTime;  // after one and a half passes
    };
    const Case cases[] = {
        {true, {"enter Attack", "exit Attack", "enter Attack"}, 0.5f},
        {false, {"enter Attack"}, 1.5f},
    };
    // The state lasts 0.5 seconds, so 0.75 seconds is one and a half passes. With the self
    // transition allowed, the first pass ends in exit and enter and the time restarts, giving 0.5;
    // otherwise the state just loops on to 1.5.
    for (const Case& c : cases) {
        AnimatorStateTransition again = AtExit("Attack", 1, {When("attacking")});
        again.canTransitionToSelf = c.canTransitionToSelf;
        AnimatorState attack = State("Attack", 0.5f, {again});
        attack.behaviours = {Records(log)};
        Animator* attacker = Animated(Machine({attack}, {Parameter("attacking", Type::Bool)}));
        attacker->SetBool("attacking", true);
        // The fixture's log is shared by both cases. Clearing it after the Animator is made loses
        // nothing, because the first enter is told only when a frame runs.
        log.clear();
        world.Run(0.75);
        EXPECT_EQ(log, c.log) << c.canTransitionToSelf;
        EXPECT_NEAR(attacker->GetCurrentAnimatorStateInfo().normalizedTime, c.normalizedTime, 1e-3)
            << c.canTransitionToSelf;
        Discard(attacker);
    }
}

TEST_F(AnimatorTest, BehavioursHearExitBeforeEnterOnPlayAndTransitionsFromTheFirstAdvanceOn) {
    AnimatorState a = State("A", 1), b = State("B", 1, {To("A", {When("back")})});
    // Both states get the same factory, so their entries land in one log and the order across
    // states can be compared.
    a.behaviours = b.behaviours = {Records(log)};
    Animator* told = Animated(Machine({a, b}, {Parameter("back", Type::Trigger)}));
    EXPECT_TRUE(log.empty());  // the object may still be under construction
    world.Frame();
    EXPECT_EQ(log, (Log{"enter A"}));

    told->Play("B");
    // Playing the current state again counts as leaving and entering it, which accounts for the
    // "exit B", "enter B" pair in the middle of the expected log.
    told->Play("B");
    told->SetTrigger("back");
    world.Frame();
    EXPECT_EQ(log, (Log{"enter A", "exit A", "enter B", "exit B", "enter B", "exit B", "enter A"}));

    // A state played before the first advance is the one entered then.
    log.clear();
    // Shares the controller with the Animator above. That one rests in A, which has no
    // transitions, so it adds nothing to the log.
    Animator* early = Animated(told->controller());
    early->Play("B");
    EXPECT_TRUE(log.empty());
    world.Frame();
    // There is no "exit A": the starting state was replaced before it was ever entered, and an
    // exit is told only for a state whose enter was.
    EXPECT_EQ(log, (Log{"enter B"}));

    // Nor does a disabled Animator tell an enter before it runs again.
    log.clear();
    early->SetEnabled(false);
    // The exit is told right away because B had been entered. The enter of A is held back until
    // the Animator is enabled and a frame advances it.
    early->Play("A");
    EXPECT_EQ(log, (Log{"exit B"}));
    early->SetEnabled(true);
    world.Frame();
    EXPECT_EQ(log, (Log{"exit B", "enter A"}));
}

TEST_F(AnimatorTest, EveryAnimatorHasItsOwnBehavioursThatReachItsObject) {
    AnimatorState a = State("A", 1);
    // The counter is created inside the factory, so it belongs to one behaviour. If two Animators
    // shared a behaviour, the second would log "#2" on its first entry.
    a.behaviours = {[this] {
        auto entries = std::make_shared<int>(0);
        return std::make_unique<Reacting>(
            [this, entries](Animator& animator, const AnimatorStateInfo& state) {
                log.push_back(animator.gameObject()->name() + " " + state.name + " #" +
                              std::to_string(++*entries));
            },
            Reaction{});
    }};
    const AnimatorControllerPtr shared = Machine({a});
    Animator* first = Animated(shared, "first");
    Animated(shared, "second");
    world.Frame();
    // No frame follows, so the "#2" entry also shows that an Animator already running tells its
    // behaviours within Play.
    first->Play("A");
    EXPECT_EQ(log, (Log{"first A #1", "second A #1", "first A #2"}));
}

struct EventCase {
    const char* name;
    std::vector<AnimationEvent> events;  // of a state one second long
    float frameDelta;
    int frames;
    Log heard;
};

// Events are found by the span of time a frame covers, not by landing on them. A single frame of
// 1.7 seconds covers 0.25, 0.75 and 1.25 but not 1.75, so it gives Step0, Step1, Step0. The 150
// frames at 60 per second make 2.5 seconds and five events. Where a pass ends, its End comes
// before the next Start.
TEST_F(AnimatorTest, EventsFireOncePerPassAtAnyFrameRate) {
    const std::vector<AnimationEvent> steps = {Event(0.25f, "Step", 0), Event(0.75f, "Step", 1)};
    const EventCase cases[] = {
        {"60 frames a second, across loops",
         steps,
         1.0f / 60,
         150,
         {"Step0", "Step1", "Step0", "Step1", "Step0"}},
        {"frames coarser than the steps", steps, 0.6f, 4, {"Step0", "Step1", "Step0", "Step1", "Step0"}},
        {"a frame longer than a pass", steps, 1.7f, 1, {"Step0", "Step1", "Step0"}},
        {"start and end of the pass",
         {Event(0, "Start"), Event(1, "End")},
         1.0f / 60,
         150,
         {"Start0", "End0", "Start0", "End0", "Start0"}},
    };
    for (const EventCase& c : cases) {
        AnimatorState walk = State("Walk", 1);
        walk.events = c.events;
        Animator* walker = Animated(Machine({walk}));
        auto* listener = walker->gameObject()->AddComponent<EventListener>();
        // Ticks the runtime directly so that the length of each frame is exactly the one in the
        // table.
        for (int frame = 0; frame < c.frames; ++frame) world.runtime.Tick(c.frameDelta);
        EXPECT_EQ(listener->heard, c.heard) << c.name;
        Discard(walker);
    }
}

// Two enabled listeners on the same object both hear the event; a disabled one and one on another
// object do not. Running 0.6 seconds passes the event at 0.5 once.
TEST_F(AnimatorTest, EventsReachTheEnabledBehavioursOfTheAnimatedObjectOnly) {
    AnimatorState walk = State("Walk", 1);
    walk.events = {Event(0.5f, "PlayFootstepSound", 1)};
    Animator* walker = Animated(Machine({walk}));
    auto* first = walker->gameObject()->AddComponent<EventListener>();
    auto* second = walker->gameObject()->AddComponent<EventListener>();
    auto* off = walker->gameObject()->AddComponent<EventListener>();
    off->SetEnabled(false);
    auto* elsewhere = GameObject::Create("elsewhere")->AddComponent<EventListener>();
    world.Run(0.6);
    EXPECT_EQ(first->heard, (Log{"PlayFootstepSound1"}));
    EXPECT_EQ(second->heard, first->heard);
    EXPECT_TRUE(off->heard.empty());
    EXPECT_TRUE(elsewhere->heard.empty());
}

TEST_F(AnimatorTest, DampedFloatsApproachTheirTargetSmoothlyAtAnyStep) {
    // The arguments after the name are target, damping time and time step. Starting from 0 with a
    // step equal to the damping time, the remaining distance shrinks by a factor of e, which gives
    // about 0.632.
    animator->SetFloat("Forward", 1, 0.1f, 0.1f);
    EXPECT_NEAR(animator->GetFloat("Forward"), 1 - std::exp(-1.0f), 1e-5);  // 63% after the damping time

    // Calls SetFloat once per step, as a game would each frame, and keeps the values in between. A
    // new name starts from 0; a name used before goes on from its last value.
    const auto approach = [&](const std::string& name, float step, int steps) {
        std::vector<float> values;
        for (int i = 0; i < steps; ++i) {
            animator->SetFloat(name, 1, 0.1f, step);
            values.push_back(animator->GetFloat(name));
        }
        return values;
    };
    // Both runs cover 0.3 seconds, 15 steps of 0.02 and 30 of 0.01. Exponential damping depends
    // only on the total time, so both end at 1 - e^-3, about 0.950.
    const std::vector<float> coarse = approach("coarse", 0.02f, 15);
    const std::vector<float> fine = approach("fine", 0.01f, 30);
    EXPECT_NEAR(coarse.back(), 0.95, 1e-3);  // three damping times
    EXPECT_NEAR(fine.back(), coarse.back(), 1e-5);
    EXPECT_TRUE(std::is_sorted(coarse.begin(), coarse.end()));
    // Goes on from the 0.95 reached above for two more seconds, twenty damping times.
    const std::vector<float> settled = approach("coarse", 0.02f, 100);
    EXPECT_NEAR(settled.back(), 1, 1e-4);
    EXPECT_LE(settled.back(), 1);  // never past the target

    // A damping time of zero sets the target at once, with no smoothing.
    animator->SetFloat("Turn", 0.7f, 0, 0.02f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Turn"), 0.7f);
    animator->SetFloat("Turn", -1, 0.1f, 0);  // no time, no change
    EXPECT_FLOAT_EQ(animator->GetFloat("Turn"), 0.7f);
}

TEST_F(AnimatorTest, TimeScaleZeroHoldsStateTimeEventsAndTransitions) {
    // Two ways out: Done once a pass ends, Stop on a condition alone. If time went on during the
    // pause, three seconds would reach Done; if only conditions were tested, Stop would be taken.
    AnimatorState walk = State("Walk", 1, {AtExit("Done", 1), To("Stop", {When("stop")})});
    walk.events = {Event(0.25f, "Step"), Event(0.75f, "Step")};
    walk.behaviours = {Records(log)};
    Animator* walker =
        Animated(Machine({walk, State("Done", 1), State("Stop", 1)}, {Parameter("stop", Type::Bool)}));
    auto* listener = walker->gameObject()->AddComponent<EventListener>();
    world.Run(0.5);

    Time::SetTimeScale(0);
    walker->SetBool("stop", true);
    world.Run(3);
    EXPECT_EQ(walker->CurrentStateName(), "Walk");
    EXPECT_NEAR(walker->GetCurrentAnimatorStateInfo().normalizedTime, 0.5, 1e-4);
    EXPECT_EQ(listener->heard, (Log{"Step0"}));
    EXPECT_EQ(log, (Log{"enter Walk"}));

    Time::SetTimeScale(1);
    // The state is only about half way through its pass, so Stop is taken on its condition, well
    // before the exit time that leads to Done.
    world.Frame();
    EXPECT_EQ(walker->CurrentStateName(), "Stop");
}

// Notes the current state in Update and again in LateUpdate, and sets the trigger from a coroutine
// in between, so that the log shows where in the frame the machine advances.
class StepWatcher : public Behaviour {
public:
    Ref<Animator> animator;
    Log seen;

    Coroutine GoNextFrame() {
        NextFrame next;
        co_await next;
        animator->SetTrigger("go");
    }
    void Update() override { seen.push_back("Update " + animator->CurrentStateName()); }
    void LateUpdate() override { seen.push_back("LateUpdate " + animator->CurrentStateName()); }
};

// In one frame Update sees A, the coroutine resumes and sets "go", the machine takes the
// transition, and LateUpdate sees B. If machines advanced before coroutines or after LateUpdate,
// the second entry would still be A.
TEST_F(AnimatorTest, MachinesAdvanceAfterTheFramesCoroutinesAndBeforeLateUpdate) {
    Animator* watched = Animated(
        Machine({State("A", 1, {To("B", {When("go")})}), State("B", 1)}, {Parameter("go", Type::Trigger)}));
    auto* watcher = watched->gameObject()->AddComponent<StepWatcher>();
    watcher->animator = watched;
    watcher->StartCoroutine(watcher->GoNextFrame());
    world.Frame();
    EXPECT_EQ(watcher->seen, (Log{"Update A", "LateUpdate B"}));
}

TEST_F(AnimatorTest, AnAnimatorMadeDuringThePassStartsNextFrame) {
    AnimatorState child = State("Child", 1);
    child.behaviours = {Records(log)};
    const AnimatorControllerPtr childMachine = Machine({child});
    Animator* made = nullptr;
    AnimatorState parent = State("Parent", 1);
    // The child is created from the parent's enter reaction, while Animators are being advanced.
    // The lambda refers to local variables, which is fine because the frames run within this test.
    parent.behaviours = {
        Reacts([&](Animator&, const AnimatorStateInfo&) { made = Animated(childMachine, "child"); })};
    Animated(Machine({parent}));
    world.Frame();
    // Stops the test here if the reaction never ran, since the pointer is used below.
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(log.empty());
    // The child is already in its starting state, but it has not been advanced: no time has passed
    // and no enter was told. Both follow in the next frame.
    EXPECT_FLOAT_EQ(made->GetCurrentAnimatorStateInfo().normalizedTime, 0);
    world.Frame();
    EXPECT_EQ(log, (Log{"enter Child"}));
    EXPECT_GT(made->GetCurrentAnimatorStateInfo().normalizedTime, 0);
}

}  // namespace
