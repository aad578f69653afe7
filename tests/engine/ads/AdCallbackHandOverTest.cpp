#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "AdEventListener.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/core/MainThreadQueue.h"

namespace engine {
namespace {

// The game's way: ad callbacks arrive on the network's thread and only post; the handlers run when the
// main thread drains its queue at the start of a frame.
TEST(AdCallbackHandOverTest, HandlersRunOnTheMainThreadInCallbackOrder) {
    const std::thread::id mainThread = std::this_thread::get_id();
    MainThreadQueue queue;
    // Touched by handlers only, without a lock: a handler off the main thread is a data race.
    std::vector<std::string> handled;
    std::vector<std::thread::id> handlerThreads;
    std::vector<std::thread::id> posterThreads;

    tests::AdEventListener listener([&](std::string line) {
        queue.Post([&, line, poster = std::this_thread::get_id()] {
            handled.push_back(line);
            handlerThreads.push_back(std::this_thread::get_id());
            posterThreads.push_back(poster);
        });
    });
    {
        SimulatedAdNetwork ads;
        listener.ListenTo(ads);
        ads.Initialize("app-key", kAdAll);

        constexpr double kFrame = 1.0 / 60.0;
        for (int frame = 0; frame < 15 * 60; ++frame) {
            queue.Drain();
            if (frame == 60) {
                ASSERT_TRUE(ads.Show(kAdRewardedVideo));
            }
            if (frame == 7 * 60) {
                ASSERT_TRUE(ads.Show(kAdInterstitial));
            }
            ads.Advance(kFrame);
        }
        ads.WaitIdle();
    }
    queue.Drain();

    const std::vector<std::string> expected{"interstitial loaded",
                                            "banner loaded",
                                            "rewarded loaded",
                                            "rewarded shown",
                                            "rewarded finished 1.000000 reward",
                                            "rewarded closed true",
                                            "rewarded loaded",
                                            "interstitial shown",
                                            "interstitial closed",
                                            "interstitial loaded"};
    EXPECT_EQ(handled, expected);
    ASSERT_EQ(handlerThreads.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(handlerThreads[i], mainThread) << expected[i];
        EXPECT_NE(posterThreads[i], mainThread) << expected[i];
    }
    EXPECT_EQ(queue.Pending(), 0u);
}

}  // namespace
}  // namespace engine
