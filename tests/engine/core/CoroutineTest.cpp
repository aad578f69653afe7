/*
 * Steps a test world and checks when coroutines resume and when they are dropped. A test hands one
 * of the Sequencer's coroutines to StartCoroutine, moves time on with Frame or Run, and compares
 * the strings that the coroutine left in steps. Where an owner is switched off or destroyed,
 * RunningCount shows that the runtime has let go of the coroutine as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class Sequencer : public Behaviour {
public:
    // Shared by all the coroutines below and not cleared on a new start, so a second run appends
    // to the first.
    std::vector<std::string> steps;

    Coroutine GameTimeSteps() {
        steps.push_back("begin");
        WaitForSeconds second(1.0);
        co_await second;
        steps.push_back("1s");
        co_await second;  // a wait object can be awaited again
        steps.push_back("2s");
    }

    Coroutine RealTimeStep() {
        WaitForSecondsRealtime half(0.5);
        co_await half;
        steps.push_back("real");
    }

    Coroutine Child() {
        WaitForSeconds wait(0.5);
        co_await wait;
        steps.push_back("child");
    }

    Coroutine Parent() {
        co_await Child();
        steps.push_back("parent");
    }

    Coroutine Instant() { co_return; }

    Coroutine ManyInstantChildren() {
        // None of these children suspends. If each one resumed its parent through a nested call,
        // 20000 of them would pile up on the stack.
        for (int i = 0; i < 20000; ++i) co_await Instant();
        steps.push_back("deep");
    }

    bool flag = false;
    Coroutine UntilFlag() {
        // The predicate holds this and reads flag at each check, so a test can change it after the
        // coroutine has started.
        WaitUntil until([this] { return flag; });
        co_await until;
        steps.push_back("flag");
    }

    Coroutine DeactivateSelf() {
        NextFrame next;
        co_await next;
        gameObject()->SetActive(false);
        // Switching the object off ends the coroutine but doesn't cut the running body short: it
        // goes on to its next co_await and isn't resumed from there.
        steps.push_back("after deactivate");
        co_await next;
        steps.push_back("never");
    }
};

class CoroutineTest : public ::testing::Test {
protected:
    testing_support::TestWorld world;
    Sequencer* seq = GameObject::Create("seq")->AddComponent<Sequencer>();
};

TEST_F(CoroutineTest, GameTimeWaitsStandStillWhileTimeScaleIsZero) {
    seq->StartCoroutine(seq->GameTimeSteps());
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"begin"}));  // runs at once up to its first wait
    world.Run(0.5);
    Time::SetTimeScale(0);
    world.Run(10);
    EXPECT_EQ(seq->steps.size(), 1u);
    Time::SetTimeScale(1);
    // 0.5 s passed before the stop and the 10 s at scale zero count for nothing, so this brings
    // the wait to 1.05 s.
    world.Run(0.55);
    EXPECT_EQ(seq->steps.back(), "1s");
    world.Run(1.0);
    EXPECT_EQ(seq->steps.back(), "2s");
}

TEST_F(CoroutineTest, RealTimeWaitsIgnoreTimeScale) {
    Time::SetTimeScale(0);
    seq->StartCoroutine(seq->RealTimeStep());
    // 0.45 s falls short of the 0.5 s wait; the next 0.1 s carries it past.
    world.Run(0.45);
    EXPECT_TRUE(seq->steps.empty());
    world.Run(0.1);
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"real"}));
}

TEST_F(CoroutineTest, AwaitingAChildRunsItFirst) {
    seq->StartCoroutine(seq->Parent());
    world.Run(0.6);
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(CoroutineTest, ALongChainOfInstantChildrenDoesNotDeepenTheStack) {
    seq->StartCoroutine(seq->ManyInstantChildren());
    // No frame has run: the whole chain finishes inside StartCoroutine.
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"deep"}));
}

TEST_F(CoroutineTest, WaitUntilChecksOncePerFrame) {
    seq->StartCoroutine(seq->UntilFlag());
    world.Frame();
    EXPECT_TRUE(seq->steps.empty());
    seq->flag = true;
    world.Frame();
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"flag"}));
}

TEST_F(CoroutineTest, CoroutinesEndWithTheirOwner) {
    seq->StartCoroutine(seq->GameTimeSteps());
    seq->gameObject()->SetActive(false);
    seq->gameObject()->SetActive(true);  // not resumed by coming back
    // Longer than both one-second waits together, so a coroutine that had survived would have
    // added its steps.
    world.Run(3);
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"begin"}));
    EXPECT_EQ(world.runtime.coroutines().RunningCount(), 0u);

    seq->StartCoroutine(seq->GameTimeSteps());
    Destroy(seq->gameObject());
    world.Run(3);
    EXPECT_EQ(world.runtime.coroutines().RunningCount(), 0u);
}

TEST_F(CoroutineTest, DisablingTheBehaviourAloneKeepsItsCoroutines) {
    seq->StartCoroutine(seq->GameTimeSteps());
    seq->SetEnabled(false);
    // Enough for the first wait but not the second.
    world.Run(1.1);
    EXPECT_EQ(seq->steps.back(), "1s");
}

TEST_F(CoroutineTest, ACoroutineMayDeactivateItsOwnObject) {
    seq->StartCoroutine(seq->DeactivateSelf());
    world.Run(0.2);
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"after deactivate"}));
    EXPECT_EQ(world.runtime.coroutines().RunningCount(), 0u);
}

TEST_F(CoroutineTest, StartingOnAnInactiveObjectIsRefused) {
    LogCapture log;
    seq->gameObject()->SetActive(false);
    // The refusal shows as a false result and a log entry, not as an exception.
    EXPECT_FALSE(seq->StartCoroutine(seq->GameTimeSteps()));
    EXPECT_TRUE(log.Contains("is inactive"));
}

}  // namespace
