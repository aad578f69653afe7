/*
 * Checks that the wall clock advances with the frames that are run, whatever the time scale, that
 * it can be set backwards, and that a runtime takes its starting time from its options.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Time.h"
#include "support/TestWorld.h"

using namespace std::chrono;

TEST(WallClockTest, RunsWithRealTimeAndCanBeSetEitherWay) {
    testing_support::TestWorld world;
    const system_clock::time_point start = sys_days(2026y / December / 24) + 10h;
    engine::Time::SetNow(start);
    engine::Time::SetTimeScale(0);  // a window is open: the wall clock still runs
    world.Run(2);
    EXPECT_NEAR(duration<double>(engine::Time::now() - start).count(), 2.0, 1e-6);

    engine::Time::SetNow(engine::Time::now() - 2h);  // the player sets the phone back
    world.Run(1);
    // Two hours are 7200 s: 2 s run, the step back and 1 s more give 2 - 7200 + 1.
    EXPECT_NEAR(duration<double>(engine::Time::now() - start).count(), 3.0 - 7200, 1e-6);
}

TEST(WallClockTest, ARunStartsAtTheGivenTime) {
    testing_support::TempFolder folder;
    engine::RuntimeOptions options = testing_support::TestWorld::Options(
        folder.path(), std::make_shared<engine::MemoryAnalyticsSink>(), 1);
    options.wallClock = sys_days(2030y / January / 1);
    engine::Runtime runtime(options);
    // Read before any frame has run, so nothing has advanced the clock yet.
    EXPECT_EQ(engine::Time::now(), *options.wallClock);
}
