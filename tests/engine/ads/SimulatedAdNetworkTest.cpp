/*
 * Checks the simulated ad network: when loads finish, which callbacks a show brings and in what
 * order, and how wrong calls are met. Time moves only through Advance, so delays are exact and
 * need no real waiting. Callbacks are delivered on a worker thread, and a test must call WaitIdle
 * before it reads them. Most tests therefore go through Run, which advances, waits and returns the
 * new lines, so an empty list proves that nothing happened in that stretch of time.
 */
#include "engine/ads/SimulatedAdNetwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <ostream>
#include <set>

#include "AdEventListener.h"
#include "engine/core/Debug.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

class SimulatedAdNetworkTest : public ::testing::Test {
protected:
    // Listeners first: the network goes before them.
    tests::AdEventRecorder recorder;
    // A pointer, because the settings differ from test to test and one test destroys the network
    // in its body.
    std::unique_ptr<SimulatedAdNetwork> network;

    SimulatedAdNetwork& Create(const SimulatedAdSettings& settings = {}) {
        network = std::make_unique<SimulatedAdNetwork>(settings);
        // Registered before the test can call Initialize, so the first callback is already
        // recorded.
        recorder.listener.ListenTo(*network);
        return *network;
    }

    // Moves simulated time on and returns the callbacks delivered meanwhile.
    Lines Run(double seconds) {
        network->Advance(seconds);
        // Advance can return before the worker has delivered. Without this wait the lines could
        // turn up in the result of a later Run.
        network->WaitIdle();
        return recorder.Take();
    }
};

struct ShowCase {
    const char* name;
    int kind;
    AdViewerBehaviour viewer;
    // Empty where the viewer does nothing at the half.
    Lines halfWay;  // delivered once half the video length has passed
    Lines atEnd;    // delivered at the full length
};

// The framework finds this function by name and prints the case by it in failure messages, instead
// of dumping its bytes.
void PrintTo(const ShowCase& c, std::ostream* os) {
    *os << c.name;
}

class SimulatedAdShowTest : public SimulatedAdNetworkTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(SimulatedAdShowTest, CallbacksFollowTheViewer) {
    const ShowCase& c = GetParam();
    SimulatedAdSettings settings;
    // Both kinds get the same length and viewer, so one test body serves every row whichever kind
    // it names.
    settings.interstitial.videoLength = 4.0;
    settings.rewardedVideo.videoLength = 4.0;
    settings.interstitial.viewer = c.viewer;
    settings.rewardedVideo.viewer = c.viewer;
    settings.rewardAmount = 2.5;
    settings.rewardName = "coins";
    SimulatedAdNetwork& ads = Create(settings);
    const std::string kind = c.kind == kAdRewardedVideo ? "rewarded" : "interstitial";

    // The game's own order: auto cache off before Initialize, then an explicit load.
    ads.SetAutoCache(kAdInterstitialAndRewarded, false);
    ads.Initialize("app-key", c.kind);
    ads.Cache(c.kind);
    // A load takes 0.5 seconds: nothing at 0.25, loaded after another 0.25.
    EXPECT_EQ(Run(0.25), Lines{});
    EXPECT_FALSE(ads.IsLoaded(c.kind));
    EXPECT_EQ(Run(0.25), Lines{kind + " loaded"});
    EXPECT_TRUE(ads.IsLoaded(c.kind));

    ASSERT_TRUE(ads.Show(c.kind));
    EXPECT_FALSE(ads.IsLoaded(c.kind)) << "showing uses the loaded ad up";
    EXPECT_EQ(ads.ShownCount(c.kind), 1);
    // No time passes here. The shown callback is due at the moment of the show and just has to be
    // delivered.
    EXPECT_EQ(Run(0.0), Lines{kind + " shown"});
    // The video lasts 4.0 seconds: this stops at 1.5, the next step reaches the half at 2.0 and
    // the last one the end at 4.0.
    EXPECT_EQ(Run(1.5), Lines{});
    EXPECT_EQ(Run(0.5), c.halfWay);
    EXPECT_EQ(Run(2.0), c.atEnd);

    EXPECT_FALSE(ads.Show(c.kind)) << "nothing left to show";
    // Ten seconds is far more than a load needs, so a load started by the show would appear here.
    EXPECT_EQ(Run(10.0), Lines{}) << "auto cache is off";
    EXPECT_EQ(ads.ShownCount(c.kind), 1);
}

// Closing early ends the ad at the half: a rewarded video then reports closed false and no
// finished line, so no reward. A click is just reported at the half, and the ad runs on to its
// normal end.
INSTANTIATE_TEST_SUITE_P(
    Viewers, SimulatedAdShowTest,
    ::testing::Values(ShowCase{"RewardedWatchToEnd",
                               kAdRewardedVideo,
                               AdViewerBehaviour::WatchToEnd,
                               {},
                               {"rewarded finished 2.500000 coins", "rewarded closed true"}},
                      ShowCase{"RewardedCloseEarly",
                               kAdRewardedVideo,
                               AdViewerBehaviour::CloseEarly,
                               {"rewarded closed false"},
                               {}},
                      ShowCase{"RewardedClick",
                               kAdRewardedVideo,
                               AdViewerBehaviour::Click,
                               {"rewarded clicked"},
                               {"rewarded finished 2.500000 coins", "rewarded closed true"}},
                      ShowCase{"InterstitialWatchToEnd",
                               kAdInterstitial,
                               AdViewerBehaviour::WatchToEnd,
                               {},
                               {"interstitial closed"}},
                      ShowCase{"InterstitialCloseEarly",
                               kAdInterstitial,
                               AdViewerBehaviour::CloseEarly,
                               {"interstitial closed"},
                               {}},
                      ShowCase{"InterstitialClick",
                               kAdInterstitial,
                               AdViewerBehaviour::Click,
                               {"interstitial clicked"},
                               {"interstitial closed"}}),
    [](const ::testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.name); });

TEST_F(SimulatedAdNetworkTest, NoFillFailsToLoadAndLeavesNothingToShow) {
    SimulatedAdSettings settings;
    settings.interstitial.fillRate = 0.0;
    settings.banner.fillRate = 0.0;
    settings.rewardedVideo.fillRate = 0.0;
    SimulatedAdNetwork& ads = Create(settings);
    ads.Initialize("app-key", kAdAll);  // auto cache loads every kind

    // The three loads fall due at the same moment and still report in a fixed order: interstitial,
    // banner, rewarded.
    EXPECT_EQ(Run(0.5), (Lines{"interstitial failed", "banner failed", "rewarded failed"}));
    for (int kind : {kAdInterstitial, kAdBannerView, kAdRewardedVideo}) {
        EXPECT_FALSE(ads.IsLoaded(kind)) << kind;
    }
    EXPECT_FALSE(ads.Show(kAdRewardedVideo));
    EXPECT_FALSE(ads.Show(kAdInterstitial));
    EXPECT_TRUE(ads.ShowBannerView(kAdBannerBottom, kAdBannerHorizontalCenter, "banner_view"))
        << "it loads one";
    // The line comes from the load that ShowBannerView asked for. As it failed, no banner appears
    // even though the call returned true.
    EXPECT_EQ(Run(0.5), Lines{"banner failed"});
    EXPECT_FALSE(ads.BannerView().visible);
    // The count takes a combination of kinds, so one call covers them together.
    EXPECT_EQ(ads.ShownCount(kAdAll | kAdBanner), 0);
}

TEST_F(SimulatedAdNetworkTest, NothingLoadsBeforeAnAcceptedInitialize) {
    SimulatedAdNetwork& ads = Create();
    LogCapture log;

    ads.Cache(kAdAll);
    EXPECT_FALSE(ads.Show(kAdRewardedVideo));
    EXPECT_FALSE(ads.Show(kAdInterstitial));
    EXPECT_FALSE(ads.ShowBannerView(kAdBannerBottom, kAdBannerHorizontalCenter, "banner_view"));
    // A Cache call before Initialize is refused, not kept for later: nothing arrives however far
    // time moves.
    EXPECT_EQ(Run(10.0), Lines{});
    EXPECT_TRUE(log.Contains("not initialized"));

    // An empty key leaves the network uninitialized, so the call with a proper key further down is
    // still accepted.
    ads.Initialize("", kAdAll);
    EXPECT_TRUE(log.Contains("application key is empty"));
    ads.Cache(kAdAll);
    EXPECT_EQ(Run(10.0), Lines{});
    for (int kind : {kAdInterstitial, kAdBannerView, kAdRewardedVideo}) {
        EXPECT_FALSE(ads.IsLoaded(kind)) << kind;
    }
    EXPECT_EQ(ads.ShownCount(kAdAll | kAdBanner), 0);

    ads.Initialize("app-key", kAdAll);
    // One line per kind: the refused Cache calls above left no extra loads behind.
    EXPECT_EQ(Run(0.5), (Lines{"interstitial loaded", "banner loaded", "rewarded loaded"}));
}

TEST_F(SimulatedAdNetworkTest, AutoCacheLoadsAgainAfterEachShow) {
    SimulatedAdNetwork& ads = Create();
    ads.Initialize("app-key", kAdRewardedVideo);
    EXPECT_EQ(Run(0.5), Lines{"rewarded loaded"});

    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(ads.Show(kAdRewardedVideo));
        // The next load starts when the video closes and takes its own delay, so its line falls
        // into the following Run.
        EXPECT_EQ(Run(5.0),
                  (Lines{"rewarded shown", "rewarded finished 1.000000 reward", "rewarded closed true"}));
        EXPECT_EQ(Run(0.5), Lines{"rewarded loaded"});
    }
    EXPECT_EQ(ads.ShownCount(kAdRewardedVideo), 3);

    ads.SetAutoCache(kAdRewardedVideo, false);
    ASSERT_TRUE(ads.Show(kAdRewardedVideo));
    EXPECT_EQ(Run(5.0),
              (Lines{"rewarded shown", "rewarded finished 1.000000 reward", "rewarded closed true"}));
    // With auto cache off the last show used up the loaded ad and nothing replaces it.
    EXPECT_EQ(Run(5.0), Lines{});
    EXPECT_FALSE(ads.IsLoaded(kAdRewardedVideo));

    ads.SetAutoCache(kAdRewardedVideo, true);  // switching it on loads one right away
    EXPECT_EQ(Run(0.5), Lines{"rewarded loaded"});
}

TEST_F(SimulatedAdNetworkTest, BannerViewLoadsShowsAndHides) {
    SimulatedAdNetwork& ads = Create();
    // Auto cache is off so that the load can come from ShowBannerView alone.
    ads.SetAutoCache(kAdBannerView, false);
    ads.Initialize("app-key", kAdBannerView);

    // Accepted although nothing is loaded yet: the banner appears as soon as its load completes,
    // which is why loaded and shown arrive together below.
    ASSERT_TRUE(ads.ShowBannerView(kAdBannerBottom, kAdBannerHorizontalCenter, "banner_view"));
    EXPECT_EQ(Run(0.25), Lines{});
    EXPECT_EQ(Run(0.25), (Lines{"banner loaded", "banner shown"}));
    const SimulatedBannerView view = ads.BannerView();
    EXPECT_TRUE(view.visible);
    EXPECT_EQ(view.yPosition, kAdBannerBottom);
    EXPECT_EQ(view.xPosition, kAdBannerHorizontalCenter);
    EXPECT_EQ(view.placement, "banner_view");

    EXPECT_TRUE(ads.ShowBannerView(kAdBannerBottom, kAdBannerHorizontalCenter, "banner_view"));
    EXPECT_EQ(Run(1.0), Lines{}) << "already on screen";

    ads.Hide(kAdBanner);
    EXPECT_FALSE(ads.BannerView().visible);
    EXPECT_TRUE(ads.IsLoaded(kAdBannerView)) << "a hidden banner stays loaded";
    // The loaded banner is used again, so shown comes at once with no new load.
    EXPECT_TRUE(ads.Show(kAdBanner));
    EXPECT_EQ(Run(0.0), Lines{"banner shown"});
    // The first appearance and the one after hiding. The repeated call while the banner was on
    // screen does not count.
    EXPECT_EQ(ads.ShownCount(kAdBannerView), 2);
}

TEST_F(SimulatedAdNetworkTest, CallbacksArriveOnOneWorkerThread) {
    SimulatedAdNetwork& ads = Create();
    ads.Initialize("app-key", kAdAll);
    Run(0.5);
    ASSERT_TRUE(ads.Show(kAdRewardedVideo));
    Run(5.0);

    const auto threads = recorder.Threads();
    // Three loads, then shown, finished and closed. The reload after the show is not due yet. Run
    // took the lines, but the threads stay recorded.
    ASSERT_EQ(threads.size(), 6u);
    const std::set<std::thread::id> distinct(threads.begin(), threads.end());
    EXPECT_EQ(distinct.size(), 1u);
    EXPECT_NE(*distinct.begin(), std::this_thread::get_id());
}

TEST_F(SimulatedAdNetworkTest, ListenerMayCallTheNetworkBack) {
    LogCapture log;
    SimulatedAdNetwork ads;
    tests::AdEventListener listener([&](const std::string& line) {
        if (line == "rewarded closed true") {
            // This runs on the worker thread while it delivers a callback, so the network must not
            // hold a lock here that Cache needs.
            ads.Cache(kAdRewardedVideo);
            ads.WaitIdle();  // refused rather than waiting for itself
        }
    });
    listener.ListenTo(ads);
    ads.SetAutoCache(kAdRewardedVideo, false);
    ads.Initialize("app-key", kAdRewardedVideo);
    ads.Cache(kAdRewardedVideo);
    ads.Advance(0.5);
    ads.WaitIdle();
    ASSERT_TRUE(ads.Show(kAdRewardedVideo));
    ads.Advance(5.0);
    // Also makes sure that the Cache call inside the callback has been made before time moves on
    // below.
    ads.WaitIdle();
    EXPECT_TRUE(log.Contains("WaitIdle"));

    ads.Advance(0.5);
    // Read before WaitIdle: an ad counts as loaded once Advance returns, whether or not its
    // callback has been delivered.
    EXPECT_TRUE(ads.IsLoaded(kAdRewardedVideo)) << "the load asked for from the callback completed";
    // The listener is declared after the network and so destroyed first. No callback may still be
    // under way at that point.
    ads.WaitIdle();
}

// A scripted session: a load, a show, repeated; fills are random at half chance.
Lines PlaySession(double frame) {
    // Outside the block below, so it outlives the network that reports to it.
    tests::AdEventRecorder recorder;
    SimulatedAdSettings settings;
    settings.rewardedVideo.fillRate = 0.5;
    // A fixed seed gives both sessions the same draws, leaving the frame size as their one
    // difference.
    settings.seed = 7;
    {
        SimulatedAdNetwork ads(settings);
        recorder.listener.ListenTo(ads);
        ads.Initialize("app-key", kAdRewardedVideo);
        auto play = [&](double seconds) {
            // The number of whole frames in the time: at 0.25, 1.0 second is 4 steps and 6.0
            // seconds are 24.
            for (int i = 0; i < static_cast<int>(seconds / frame); ++i) {
                ads.Advance(frame);
            }
        };
        for (int round = 0; round < 20; ++round) {
            ads.Cache(kAdRewardedVideo);
            play(1.0);
            // The result is ignored on purpose: after a failed load there is nothing to show and
            // the round goes by without a video.
            ads.Show(kAdRewardedVideo);
            // Longer than the default video, so a show has closed before the next round starts.
            play(6.0);
        }
        // Needed before the block ends, because destroying the network drops callbacks not yet
        // delivered and the two sessions could then differ by chance.
        ads.WaitIdle();
    }
    return recorder.Take();
}

TEST(SimulatedAdNetworkSessionTest, SameSeedReplaysWhateverTheFrameSize) {
    const Lines smallFrames = PlaySession(1.0 / 60.0);
    const Lines largeFrames = PlaySession(0.25);
    // Holds only if events happen at their due times in a fixed order, however many of them fall
    // into one frame.
    EXPECT_EQ(smallFrames, largeFrames);
    const auto count = [&](const std::string& line) {
        return std::count(smallFrames.begin(), smallFrames.end(), line);
    };
    // Loads must have both succeeded and failed, or equal sequences would say little about the
    // random fills.
    EXPECT_GT(count("rewarded loaded"), 0);
    EXPECT_GT(count("rewarded failed"), 0);
    // The default viewer watches to the end, so every show must have its closing line.
    EXPECT_EQ(count("rewarded shown"), count("rewarded closed true"));
}

TEST_F(SimulatedAdNetworkTest, BadInputIsReportedAndIgnored) {
    LogCapture log;
    SimulatedAdSettings settings;
    settings.interstitial.fillRate = 1.5;
    settings.rewardedVideo.loadDelay = -1.0;
    // NaN gives false in every ordered comparison, so a plain test for below zero would let it
    // through.
    settings.rewardedVideo.videoLength = std::numeric_limits<double>::quiet_NaN();
    SimulatedAdNetwork& ads = Create(settings);
    EXPECT_TRUE(log.Contains("interstitial.fillRate"));
    EXPECT_TRUE(log.Contains("rewardedVideo.loadDelay"));
    EXPECT_TRUE(log.Contains("rewardedVideo.videoLength"));

    ads.Initialize("app-key", kAdInterstitialAndRewarded);
    EXPECT_EQ(Run(0.0), Lines{"rewarded loaded"}) << "a negative delay counts as none";
    EXPECT_EQ(Run(0.5), Lines{"interstitial loaded"}) << "a fill rate above 1 counts as 1";

    // Drops the messages about the settings, so the counts below belong to the calls that follow.
    log.Clear();
    // The values 0, 1024 and -1 name no ad kind. Each call adds one message, which makes the 3
    // expected below.
    ads.Cache(0);
    EXPECT_FALSE(ads.Show(1024));
    EXPECT_FALSE(ads.IsLoaded(-1));
    // A known kind, but not one that can be hidden, so it gets a message of its own.
    ads.Hide(kAdRewardedVideo);
    ads.Advance(-1.0);
    // Infinity is refused together with the negative step, giving the 2 messages about time.
    ads.Advance(std::numeric_limits<double>::infinity());
    EXPECT_EQ(log.Count("unknown ad kind"), 3);
    EXPECT_TRUE(log.Contains("only banners can be hidden"));
    EXPECT_EQ(log.Count("time only moves forward"), 2);
    // The ad loaded earlier is still there, so none of the refused calls changed the state.
    EXPECT_TRUE(ads.IsLoaded(kAdRewardedVideo));
    EXPECT_EQ(Run(0.0), Lines{});
}

TEST_F(SimulatedAdNetworkTest, DestroyingWithCallbacksUnderWayIsSafe) {
    SimulatedAdNetwork& ads = Create();
    ads.Initialize("app-key", kAdAll);
    ads.Advance(0.5);
    ads.Show(kAdRewardedVideo);
    ads.Advance(5.0);
    // After this the worker can no longer write to the recorder, so what Take returns below is
    // final.
    network.reset();  // without WaitIdle: whatever was not delivered yet is dropped

    const Lines expected{"interstitial loaded",
                         "banner loaded",
                         "rewarded loaded",
                         "rewarded shown",
                         "rewarded finished 1.000000 reward",
                         "rewarded closed true"};
    const Lines delivered = recorder.Take();
    // Anything from 0 to 6 lines may have come through, depending on how far the worker got. The
    // check must stop the test, because std::equal reads as many expected lines as were delivered.
    ASSERT_LE(delivered.size(), expected.size());
    EXPECT_TRUE(std::equal(delivered.begin(), delivered.end(), expected.begin())) << "delivered in order";
}

}  // namespace
}  // namespace engine
