/*
 * Tests the animator controller reader from two sides. The first fixture loads the game's own
 * monster machine, sets parameters as the game would and steps frames, comparing the state names,
 * the enter and exit calls and the footstep events with what is expected. The second writes small
 * JSON texts to a temporary folder and reads them back: one good machine whose fields are compared
 * one by one, then copies of it with a single thing damaged, each of which must give no controller
 * and a precise error.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/AnimatorControllerReader.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

using namespace Marnivo;

namespace {

using Json = nlohmann::ordered_json;
using Log = std::vector<std::string>;
namespace fs = std::filesystem;

// Stands in for the game's attack timing: notes what it is told.
class Telling : public engine::StateMachineBehaviour {
public:
    // Keeps a reference, not a copy, so the log must live as long as callbacks can arrive. The
    // fixture passes its own log and reads the entries there.
    explicit Telling(Log& log) : log_(log) {}
    void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo& state, int) override {
        log_.push_back("enter " + state.name);
    }
    void OnStateExit(engine::Animator&, const engine::AnimatorStateInfo& state, int) override {
        log_.push_back("exit " + state.name);
    }

private:
    Log& log_;
};

// Collects the number carried by each footstep event and ignores events with other function names.
// It sits on the same object as the Animator whose events it hears.
class Footsteps : public engine::Behaviour {
public:
    std::vector<int32_t> feet;
    void OnAnimationEvent(const engine::AnimationEvent& event) override {
        if (event.functionName == "PlayFootstepSound") feet.push_back(event.intParameter);
    }
};

class MonsterMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> errors;
        // The map ties the behaviour name used in the JSON to a factory, which is how the recorder
        // takes the place of the real attack behaviour without a change to the content file.
        controller = ReadAnimatorController(
            fs::path(VORGAN_CONTENT_DIR) / "animations" / "monster.json",
            {{"PlayerCombat", [this] { return std::make_unique<Telling>(told); }}}, errors);
        // A fatal failure here ends SetUp and keeps the test body from running, so no test goes on
        // with an empty controller.
        ASSERT_TRUE(controller) << ::testing::PrintToString(errors);
        EXPECT_TRUE(errors.empty());
        engine::GameObject* object = engine::GameObject::Create("Monster");
        monster = object->AddComponent<engine::Animator>();
        footsteps = object->AddComponent<Footsteps>();
        monster->SetController(controller);
    }

    // Frames of 1/60 s in which the monster walks on as its locomotion would have it.
    void Walk(double seconds) {
        // The 1e-9 absorbs the rounding of the summed steps, which could otherwise add a frame.
        // Walk(1.0 / 60) is exactly one frame, Walk(0.1) is 6 and Walk(0.7) is 42.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) {
            // The last argument repeats the frame length of the loop, so the two have to change
            // together.
            monster->SetFloat("Forward", 1, 0.1f, 1.0f / 60);
            world.Frame();
        }
    }
    std::string State() const { return monster->CurrentStateName(); }

    testing_support::TestWorld world;
    // Grows over a whole test in the order of the calls. A test that wants to look at one part
    // alone has to clear it first.
    Log told;
    engine::AnimatorControllerPtr controller;
    engine::Animator* monster = nullptr;
    Footsteps* footsteps = nullptr;
};

TEST_F(MonsterMachineTest, WalksAttacksAgainAndWalksOnAsTheParametersSay) {
    // No frame has run yet: setting the controller is enough to enter the default state.
    EXPECT_EQ(State(), "Idle");
    Walk(0.1);
    EXPECT_EQ(State(), "WalkStart");
    Walk(0.5);
    EXPECT_EQ(State(), "WalkLoop");
    // Drops the steps made while the walk was starting, so the next check covers exactly 60 frames
    // of the loop: each foot once, 0 before 1.
    footsteps->feet.clear();
    Walk(1);
    EXPECT_EQ(footsteps->feet, (std::vector<int32_t>{0, 1}));

    monster->SetBool("IsAttacking", true);
    monster->SetInteger("AttackType", 2);
    // A single frame must be enough, so the walk may not wait for the end of its own pass before
    // it gives way to an attack.
    Walk(1.0 / 60);
    EXPECT_EQ(State(), "Attack2");
    // The walking states left no entry, as the recorder hangs on the states that name the
    // behaviour.
    EXPECT_EQ(told, (Log{"enter Attack2"}));
    Walk(0.7);
    EXPECT_EQ(State(), "Attack2");  // the pass is longer than the time to the hit
    // Attack2 was entered 43 frames ago and still runs its first pass; 12 frames more must see it
    // start over. The length of the pass is thereby held between the two.
    Walk(0.2);
    EXPECT_EQ(told, (Log{"enter Attack2", "exit Attack2", "enter Attack2"}));  // the same attack, anew

    monster->SetInteger("AttackType", 3);  // the hit chose the next attack
    // Long enough for the running Attack2 to give way to Attack3, yet too short for Attack3 to
    // start over: the list at the end holds a single entry into it.
    Walk(0.8);
    EXPECT_EQ(State(), "Attack3");
    monster->SetBool("IsAttacking", false);  // nothing standing in contact
    // One frame again: an attack is left in the middle of its pass once the parameter drops.
    Walk(1.0 / 60);
    EXPECT_EQ(State(), "WalkLoop");
    EXPECT_EQ(told, (Log{"enter Attack2", "exit Attack2", "enter Attack2", "exit Attack2", "enter Attack3",
                         "exit Attack3"}));
}

TEST_F(MonsterMachineTest, RageRunsAndInterruptsAttacksAndFireBreathReturnsToTheWalk) {
    // As long as the first two walks of the test above together, so the monster is in WalkLoop
    // when the attack begins.
    Walk(0.6);
    monster->SetBool("IsAttacking", true);
    monster->SetInteger("AttackType", 4);
    Walk(0.3);
    // Fatal, because the interruption below proves nothing unless this attack is really running.
    ASSERT_EQ(State(), "Attack4");
    // IsAttacking is still true here, so the next frame shows that rage wins over an attack under
    // way.
    monster->SetFloat("RageTime", 5);
    Walk(1.0 / 60);
    EXPECT_EQ(State(), "UltimateRunLoop");
    monster->SetBool("IsAttacking", false);
    // The test leaves RageTime at 5 for these 2 s; the run has to last until the value is set to 0
    // below, not for a time of its own.
    Walk(2);
    EXPECT_EQ(State(), "UltimateRunLoop");
    monster->SetFloat("RageTime", 0);
    Walk(1.0 / 60);
    EXPECT_EQ(State(), "WalkLoop");

    // Removes the entries of Attack4, so the lists below tell of the fire breath alone.
    told.clear();
    monster->Play("FireBreath");
    // Play must enter the state at once: no frame has run since the call.
    EXPECT_EQ(told, (Log{"enter FireBreath"}));
    // 174 frames in, the breath still runs, and 12 frames later it is over, so its pass ends
    // between 2.9 and 3.1 s. No parameter is changed for the way back to the walk.
    Walk(2.9);
    EXPECT_EQ(State(), "FireBreath");
    Walk(0.2);
    EXPECT_EQ(State(), "WalkLoop");
    EXPECT_EQ(told, (Log{"enter FireBreath", "exit FireBreath"}));
}

// A small machine that uses every field once.
const char* const kMachine = R"({
  "name": "Test",
  "parameters": [
    {"name": "IsAttacking", "type": "Bool"},
    {"name": "AttackType", "type": "Int", "default": 2},
    {"name": "Hit", "type": "Trigger"},
    {"name": "Speed", "type": "Float", "default": 0.5}
  ],
  "layers": [{
    "name": "Base Layer",
    "defaultState": "Idle",
    "anyStateTransitions": [{"destinationState": "Idle", "conditions": [{"parameter": "Hit", "mode": "If"}]}],
    "states": [
      {"name": "Idle", "length": 1,
       "transitions": [{"destinationState": "Attack1", "conditions": [{"parameter": "IsAttacking", "mode": "If"}]}]},
      {"name": "Attack1", "length": 0.8, "behaviours": ["PlayerCombat"],
       "events": [{"normalizedTime": 0.5, "functionName": "Smash", "intParameter": 3, "floatParameter": 1.5, "stringParameter": "left"}],
       "transitions": [{"destinationState": "Attack1", "exitTime": 1, "canTransitionToSelf": true,
                        "conditions": [{"parameter": "AttackType", "mode": "Equals", "threshold": 1}]}]}
    ]
  }]
})";

// Reads machines from text by way of a real file, since the reader takes a path and puts it into
// its errors.
class ReaderTest : public ::testing::Test {
protected:
    // Each call overwrites the same file, but errors are left to the caller, who passes a new log
    // or clears the old one.
    engine::AnimatorControllerPtr Read(const std::string& text, Log& errors) {
        folder.Write("machine.json", text);
        return ReadAnimatorController(folder / "machine.json", factories, errors);
    }

    testing_support::TempFolder folder;
    // The one behaviour name the reader knows in these tests; any other in the JSON must be
    // reported. The plain base class will do, as no machine is played here.
    std::map<std::string, engine::StateMachineBehaviourFactory> factories = {
        {"PlayerCombat", [] { return std::make_unique<engine::StateMachineBehaviour>(); }}};
};

TEST_F(ReaderTest, ReadsEveryField) {
    Log errors;
    const engine::AnimatorControllerPtr machine = Read(kMachine, errors);
    // The checks from here on look into the machine, so a failed read has to stop the test and
    // show why.
    ASSERT_TRUE(machine) << ::testing::PrintToString(errors);
    EXPECT_EQ(machine->name, "Test");
    ASSERT_EQ(machine->parameters.size(), 4u);
    EXPECT_EQ(machine->parameters[1].type, engine::AnimatorControllerParameterType::Int);
    EXPECT_EQ(machine->parameters[1].defaultInt, 2);
    EXPECT_EQ(machine->parameters[2].type, engine::AnimatorControllerParameterType::Trigger);
    EXPECT_FLOAT_EQ(machine->parameters[3].defaultFloat, 0.5f);

    ASSERT_EQ(machine->layers.size(), 1u);
    const engine::AnimatorControllerLayer& layer = machine->layers[0];
    EXPECT_EQ(layer.defaultState, "Idle");
    ASSERT_EQ(layer.anyStateTransitions.size(), 1u);
    // This transition has no exitTime in the JSON, while the one of Attack1 has and is expected to
    // be true below. The flag follows from the key being there.
    EXPECT_FALSE(layer.anyStateTransitions[0].hasExitTime);
    ASSERT_EQ(layer.states.size(), 2u);
    const engine::AnimatorState& attack = layer.states[1];
    // The fields are floats, so 0.8 read from the text is compared with a float's tolerance.
    EXPECT_FLOAT_EQ(attack.length, 0.8f);
    EXPECT_EQ(attack.behaviours.size(), 1u);
    ASSERT_EQ(attack.events.size(), 1u);
    EXPECT_FLOAT_EQ(attack.events[0].normalizedTime, 0.5f);
    EXPECT_EQ(attack.events[0].functionName, "Smash");
    EXPECT_EQ(attack.events[0].intParameter, 3);
    EXPECT_FLOAT_EQ(attack.events[0].floatParameter, 1.5f);
    EXPECT_EQ(attack.events[0].stringParameter, "left");
    ASSERT_EQ(attack.transitions.size(), 1u);
    const engine::AnimatorStateTransition& again = attack.transitions[0];
    EXPECT_EQ(again.destinationState, "Attack1");
    EXPECT_TRUE(again.hasExitTime);
    EXPECT_FLOAT_EQ(again.exitTime, 1);
    EXPECT_TRUE(again.canTransitionToSelf);
    ASSERT_EQ(again.conditions.size(), 1u);
    EXPECT_EQ(again.conditions[0].mode, engine::AnimatorConditionMode::Equals);
    // The threshold is held as a float even though AttackType is an Int parameter.
    EXPECT_FLOAT_EQ(again.conditions[0].threshold, 1);
}

// One way to break the good machine. The damage works on the parsed JSON rather than on the text,
// so a case changes one field and leaves the syntax valid.
struct BrokenCase {
    const char* name;
    std::function<void(Json&)> damage;
    const char* error;  // after "file: "
};

TEST_F(ReaderTest, EveryMistakeIsNamedWithItsFieldPathAndNothingIsReturned) {
    // The reference return type matters: without it the lambda would hand back a copy and the
    // damage would be lost. Indexing a Json that is not const creates a missing key, which is how
    // the unknown key case adds its own.
    const auto state = [](Json& j, int i) -> Json& { return j["layers"][0]["states"][i]; };
    // The condition on AttackType in the self transition of Attack1, with mode Equals and
    // threshold 1.
    const auto condition = [&](Json& j) -> Json& { return state(j, 1)["transitions"][0]["conditions"][0]; };
    // Indices in the paths count from 0, and of two equal names the later is reported: renaming
    // the fourth parameter to Hit gives parameters[3].name. A new rule in the reader wants a case
    // here with its exact text.
    const BrokenCase cases[] = {
        {"misspelt parameter", [&](Json& j) { condition(j)["parameter"] = "Attacktype"; },
         "layers[0].states[1].transitions[0].conditions[0].parameter: unknown parameter \"Attacktype\""},
        {"unknown behaviour", [&](Json& j) { state(j, 1)["behaviours"][0] = "PlayerCombot"; },
         "layers[0].states[1].behaviours[0]: unknown behaviour \"PlayerCombot\""},
        {"unknown key", [&](Json& j) { state(j, 0)["lenght"] = 1; },
         "layers[0].states[0].lenght: unknown key"},
        {"missing length", [&](Json& j) { state(j, 0).erase("length"); },
         "layers[0].states[0].length: missing"},
        {"no length", [&](Json& j) { state(j, 0)["length"] = 0; },
         "layers[0].states[0].length: must be more than 0, got 0"},
        {"unknown destination",
         [&](Json& j) { state(j, 0)["transitions"][0]["destinationState"] = "Attack"; },
         "layers[0].states[0].transitions[0].destinationState: unknown state \"Attack\""},
        {"unknown any-state destination",
         [&](Json& j) { j["layers"][0]["anyStateTransitions"][0]["destinationState"] = "Idel"; },
         "layers[0].anyStateTransitions[0].destinationState: unknown state \"Idel\""},
        {"unknown default state", [&](Json& j) { j["layers"][0]["defaultState"] = "Idel"; },
         "layers[0].defaultState: unknown state \"Idel\""},
        {"unknown parameter type", [&](Json& j) { j["parameters"][0]["type"] = "Double"; },
         "parameters[0].type: unknown parameter type \"Double\""},
        {"a trigger's default", [&](Json& j) { j["parameters"][2]["default"] = true; },
         "parameters[2].default: a trigger has no default: it starts unset"},
        {"a default of the wrong type", [&](Json& j) { j["parameters"][1]["default"] = 2.5; },
         "parameters[1].default: expected a whole number, got 2.5"},
        {"duplicate parameter", [&](Json& j) { j["parameters"][3]["name"] = "Hit"; },
         "parameters[3].name: duplicate parameter name \"Hit\""},
        {"duplicate state", [&](Json& j) { state(j, 1)["name"] = "Idle"; },
         "layers[0].states[1].name: duplicate state name \"Idle\""},
        {"unknown condition mode", [&](Json& j) { condition(j)["mode"] = "Equal"; },
         "layers[0].states[1].transitions[0].conditions[0].mode: unknown condition mode \"Equal\""},
        {"mode that does not fit", [&](Json& j) { condition(j)["mode"] = "If"; },
         "layers[0].states[1].transitions[0].conditions[0].mode: If cannot test the Int parameter "
         "\"AttackType\""},
        {"threshold missing", [&](Json& j) { condition(j).erase("threshold"); },
         "layers[0].states[1].transitions[0].conditions[0].threshold: missing"},
        {"threshold of a bool",
         [&](Json& j) { state(j, 0)["transitions"][0]["conditions"][0]["threshold"] = 1; },
         "layers[0].states[0].transitions[0].conditions[0].threshold: not used with If"},
        {"broken whole threshold", [&](Json& j) { condition(j)["threshold"] = 1.5; },
         "layers[0].states[1].transitions[0].conditions[0].threshold: expected a whole number, got 1.5"},
        {"event past the pass", [&](Json& j) { state(j, 1)["events"][0]["normalizedTime"] = 1.5; },
         "layers[0].states[1].events[0].normalizedTime: must be between 0 and 1, got 1.5"},
        {"negative exit time", [&](Json& j) { state(j, 1)["transitions"][0]["exitTime"] = -1; },
         "layers[0].states[1].transitions[0].exitTime: must be 0 or more, got -1"},
        {"transition that always fires", [&](Json& j) { state(j, 0)["transitions"][0].erase("conditions"); },
         "layers[0].states[0].transitions[0]: needs conditions or an exit time"},
        {"self transition not allowed",
         [&](Json& j) { state(j, 1)["transitions"][0].erase("canTransitionToSelf"); },
         "layers[0].states[1].transitions[0].destinationState: leads back to its own state, which needs "
         "canTransitionToSelf"},
        {"no layers", [&](Json& j) { j["layers"] = Json::array(); }, "layers: must not be empty"},
        {"states not a list", [&](Json& j) { j["layers"][0]["states"] = Json::object(); },
         "layers[0].states: expected a list, got object"},
    };
    for (const BrokenCase& c : cases) {
        // Parsed anew for every case, so no damage carries over to the next.
        Json json = Json::parse(kMachine);
        c.damage(json);
        Log errors;
        // Not fatal, so one failing case does not hide the rest; the name tells which it was.
        EXPECT_FALSE(Read(json.dump(2), errors)) << c.name;
        const std::string expected = (folder / "machine.json").string() + ": " + c.error;
        // Looks for the expected line among others, since one change can break several rules.
        // Renaming Attack1 to Idle, for one, also leaves two transitions that lead to a state no
        // longer there.
        EXPECT_THAT(errors, ::testing::Contains(expected)) << c.name;
    }
}

TEST_F(ReaderTest, AFileThatIsMissingOrNotJsonIsOneError) {
    Log errors;
    // Calls the reader directly, because the helper would first write a file.
    EXPECT_FALSE(ReadAnimatorController(folder / "absent.json", factories, errors));
    // Compares the whole list, so a missing file must give this one error and no follow-ups.
    EXPECT_EQ(errors, (Log{(folder / "absent.json").string() + ": file not found"}));

    errors.clear();
    // The text breaks off after the comma, inside the object.
    EXPECT_FALSE(Read("{\"name\": \"Test\", ", errors));
    ASSERT_EQ(errors.size(), 1u);
    // Just the start is fixed, which leaves the details after it free to change.
    EXPECT_THAT(errors[0], ::testing::StartsWith((folder / "machine.json").string() + ": not valid JSON"));
}

}  // namespace
