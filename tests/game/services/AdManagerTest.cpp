/*
 * Exercises the advertising manager against a simulated ad network, from set-up through loading
 * and showing to closing. AdWorld starts a runtime, stores the settings and creates the root
 * object that carries the manager; the tests then advance time and read the network's state, the
 * pause flag, the events and the log. Set-up comes about one second into game time, the first
 * rewarded video is requested at about 11 s and the first interstitial at about 31 s. Callbacks
 * may arrive on another thread and take effect in a later frame on the main thread. A key has to
 * be in the environment or the settings before an AdWorld is created.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "game/services/AdManager.h"
#include "game/services/ShowADBanner.h"
#include "support/QuickAds.h"
#include "support/RootObject.h"
#include "support/ScopedEnv.h"
#include "support/TestWorld.h"

using namespace Marnivo;

namespace {

constexpr const char* kKeyVariable = "VORGAN_AD_APP_KEY";
// The accepted form is 48 lowercase hexadecimal digits; the bad-key cases further down each break
// one part of that rule.
constexpr const char* kValidKey = "3f9a0c7d1e5b8a2f6c4d0e9b7a1f3c5d8e2a6b0c4f7d9e1a";
constexpr const char* kOtherValidKey = "00112233445566778899aabbccddeeff0011223344556677";

using testing_support::QuickAds;
using testing_support::ScopedEnv;

// A launched game: the root object with its advertising manager, on the runtime's simulated network.
struct AdWorld {
    explicit AdWorld(engine::SimulatedAdSettings ads = QuickAds(),
                     std::optional<std::string> storedKey = std::nullopt, int32_t consent = 0)
        : world({}, 1, std::move(ads)) {
        // The settings are written before the root object exists, so the manager finds them
        // however early it looks.
        if (storedKey) world.runtime.settings().SetString("ad_app_key", *storedKey);
        world.runtime.settings().SetInt("result_gdpr_sdk", consent);
        root = testing_support::MakeRootObject(data);
        manager = AdManager::Instance();
    }

    engine::SimulatedAdNetwork& network() { return world.runtime.adNetwork(); }
    bool paused() const { return GameManager::gm->pauseMode; }
    // Both full-screen kinds have been requested and have loaded.
    void PastSetUp() { world.Run(31.5); }

    // Declared first, so it is constructed before the other members and destroyed after them.
    testing_support::TestWorld world;
    testing_support::RootData data;
    // Neither this pointer nor the manager's is owning; both dangle once a test has destroyed the
    // object behind them.
    engine::GameObject* root = nullptr;
    AdManager* manager = nullptr;
};

// Compares whole lines, whereas LogCapture::Contains is satisfied by a part of one.
bool HasLine(const engine::LogCapture& log, const std::string& text) {
    for (const engine::LogLine& line : log.Lines()) {
        if (line.text == text) return true;
    }
    return false;
}

int ErrorCount(const engine::LogCapture& log) {
    int errors = 0;
    // The comparison adds 1 for an error line and 0 for other levels.
    for (const engine::LogLine& line : log.Lines()) errors += line.level == engine::LogLevel::Error;
    return errors;
}

// Every kind other than the interstitial is taken for a rewarded video, so callers pass only those
// two.
void Show(AdManager& manager, int kind) {
    if (kind == engine::kAdInterstitial) {
        manager.ShowInterstitial();
    } else {
        manager.ShowRewardedVideo();
    }
}

class AdManagerTest : public ::testing::Test {
protected:
    // As a fixture member it is in place before the test body creates its AdWorld.
    ScopedEnv key{kKeyVariable, kValidKey};
};

TEST_F(AdManagerTest, SetUpFollowsGameTime) {
    engine::LogCapture log;
    // Consent is 1 instead of the default 0, so the logged line shows that the stored value was
    // read.
    AdWorld game(QuickAds(), std::nullopt, 1);
    game.world.Run(0.9);
    EXPECT_FALSE(log.Contains("result_gdpr_sdk"));
    EXPECT_FALSE(game.network().Configuration().smartBanners);

    // From 0.9 to 1.1 s, across the moment of set-up at about 1 s.
    game.world.Run(0.2);
    EXPECT_TRUE(HasLine(log, "result_gdpr_sdk: 1"));
    const engine::SimulatedAdConfiguration config = game.network().Configuration();
    EXPECT_EQ(config.logLevel, engine::AdLogLevel::None);
    // Compared with the build type, so the test holds in development and release builds alike.
    EXPECT_EQ(config.testing, engine::Application::isDevelopmentBuild());
    EXPECT_FALSE(config.locationPermissionCheck);
    EXPECT_FALSE(config.storagePermissionCheck);
    EXPECT_TRUE(config.muteVideosIfCallsMuted);
    EXPECT_TRUE(config.smartBanners);
    EXPECT_FALSE(config.bannerAnimation);
    EXPECT_FALSE(config.tabletBanners);
    EXPECT_FALSE(config.bannerBackground);
    EXPECT_FALSE(config.childDirectedTreatment);

    game.world.Run(0.3);  // initialised: the banner caches itself, full-screen kinds wait to be asked
    EXPECT_TRUE(game.network().IsLoaded(engine::kAdBannerView));
    EXPECT_TRUE(HasLine(log, "banner loaded"));
    EXPECT_FALSE(game.network().IsLoaded(engine::kAdInterstitialAndRewarded));

    // The differences are target time minus time already run: 0.9 + 0.2 + 0.3 = 1.4, so this stops
    // at 10.9 s, just before the rewarded video is requested. The next 0.4 s covers both the
    // request and its load.
    game.world.Run(10.9 - 1.4);
    EXPECT_FALSE(game.manager->IsRewardedVideoLoaded());
    game.world.Run(0.4);
    EXPECT_TRUE(game.manager->IsRewardedVideoLoaded());
    EXPECT_TRUE(HasLine(log, "Rewarded Video loaded"));

    // Goes on from 11.3 s to 30.9 s, just before the interstitial is requested.
    game.world.Run(30.9 - 11.3);
    EXPECT_FALSE(game.network().IsLoaded(engine::kAdInterstitial));
    game.world.Run(0.4);
    EXPECT_TRUE(game.network().IsLoaded(engine::kAdInterstitial));
    EXPECT_TRUE(HasLine(log, "Interstitial loaded"));
    EXPECT_EQ(log.Count("result_gdpr_sdk"), 1);
}

TEST_F(AdManagerTest, SetUpStandsStillWhileTheTimeScaleIsZero) {
    engine::LogCapture log;
    AdWorld game;
    game.world.Run(0.5);
    engine::Time::SetTimeScale(0);
    // Sixty seconds of frames with game time standing still. A set-up that counted real time would
    // have passed both the 1 s and the 11 s marks here.
    game.world.Run(60);
    EXPECT_FALSE(log.Contains("result_gdpr_sdk"));
    EXPECT_FALSE(game.manager->IsRewardedVideoLoaded());

    engine::Time::SetTimeScale(1);
    // 0.5 + 0.6 = 1.1 s of game time: the half second from before the stop still counts.
    game.world.Run(0.6);
    EXPECT_TRUE(log.Contains("result_gdpr_sdk: 0"));
    game.world.Run(9.8);  // 10.9 s of game time
    EXPECT_FALSE(game.manager->IsRewardedVideoLoaded());
    game.world.Run(0.4);
    EXPECT_TRUE(game.manager->IsRewardedVideoLoaded());
}

// One advertisement over a running or an already paused game; pausedBefore is the state that has
// to come back afterwards.
struct PauseCase {
    const char* name;
    int kind;
    engine::AdViewerBehaviour viewer;
    bool pausedBefore;
};

// GoogleTest finds this overload through the argument's type and prints the name in place of the
// raw bytes of the struct.
void PrintTo(const PauseCase& c, std::ostream* os) {
    *os << c.name;
}

class AdManagerPauseTest : public AdManagerTest, public ::testing::WithParamInterface<PauseCase> {};

// Videos last 4 s: a click comes at 2 s, the close at 4 s.
TEST_P(AdManagerPauseTest, TheGameIsPausedWhileTheAdIsOnScreen) {
    const PauseCase& c = GetParam();
    engine::SimulatedAdSettings ads = QuickAds();
    // Both kinds get the same viewer, so the kind passed to Show is the only thing that selects
    // the advertisement.
    ads.interstitial.viewer = c.viewer;
    ads.rewardedVideo.viewer = c.viewer;
    AdWorld game(ads);
    game.PastSetUp();
    // Set just before the show, so the manager has to pick up this value and give it back, not
    // simply clear the flag.
    GameManager::gm->pauseMode = c.pausedBefore;
    engine::LogCapture log;

    Show(*game.manager, c.kind);
    EXPECT_EQ(game.network().ShownCount(c.kind), 1);  // loaded: shown at once
    game.world.Frame();
    EXPECT_TRUE(game.paused());

    // Stops short of the 2 s mark; the 0.3 s after it crosses the mark and so takes in the click.
    game.world.Run(1.8);
    EXPECT_TRUE(game.paused());
    game.world.Run(0.3);
    const bool clicked = c.viewer == engine::AdViewerBehaviour::Click;
    EXPECT_FALSE(log.Contains("closed"));
    // A click gives back the earlier pause state while the advertisement is still open; without
    // one the pause lasts until the close.
    EXPECT_EQ(game.paused(), clicked ? c.pausedBefore : true);

    // Brings the total to about 4.1 s, just past the close at 4 s.
    game.world.Run(2.0);
    EXPECT_TRUE(log.Contains("closed"));
    EXPECT_EQ(game.paused(), c.pausedBefore);
    EXPECT_EQ(game.network().ShownCount(c.kind), 1);
}

// The names end up in the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Ads, AdManagerPauseTest,
    ::testing::Values(
        PauseCase{"RewardedVideo", engine::kAdRewardedVideo, engine::AdViewerBehaviour::WatchToEnd, false},
        PauseCase{"RewardedVideoOverAPausedGame", engine::kAdRewardedVideo,
                  engine::AdViewerBehaviour::WatchToEnd, true},
        PauseCase{"Interstitial", engine::kAdInterstitial, engine::AdViewerBehaviour::WatchToEnd, false},
        PauseCase{"InterstitialOverAPausedGame", engine::kAdInterstitial,
                  engine::AdViewerBehaviour::WatchToEnd, true},
        PauseCase{"ClickedInterstitial", engine::kAdInterstitial, engine::AdViewerBehaviour::Click, false}),
    [](const ::testing::TestParamInfo<PauseCase>& info) { return std::string(info.param.name); });

// What the viewer does and what must come of it; events lists the expected callbacks in the order
// they have to arrive.
struct RewardCase {
    const char* name;
    engine::AdViewerBehaviour viewer;
    std::vector<std::string> events;
    const char* closedLine;
};

void PrintTo(const RewardCase& c, std::ostream* os) {
    *os << c.name;
}

class AdManagerRewardTest : public AdManagerTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(AdManagerRewardTest, TheClosedEventCarriesTheFinishedFlag) {
    const RewardCase& c = GetParam();
    engine::SimulatedAdSettings ads = QuickAds();
    ads.rewardedVideo.viewer = c.viewer;
    // A fractional amount, to show that the decimals reach the log line.
    ads.rewardAmount = 2.5;
    ads.rewardName = "coins";
    AdWorld game(ads);
    game.PastSetUp();
    std::vector<std::string> events;
    // Both callbacks capture events by reference. The subscriptions are declared after it and
    // therefore destroyed before it.
    const engine::Subscription finished =
        AdManager::onRewardedVideoFinishedCallback.Add([&] { events.push_back("finished"); });
    // Turning the flag into text lets one vector check the order of the callbacks and the value of
    // the flag together.
    const engine::Subscription closed = AdManager::onRewardedVideoClosedCallback.Add(
        [&](bool finished) { events.push_back(finished ? "closed finished" : "closed early"); });
    // Started after set-up, so it holds only lines written from the show onwards.
    engine::LogCapture log;

    ASSERT_TRUE(game.manager->IsRewardedVideoLoaded());
    game.manager->ShowRewardedVideo();
    game.world.Run(4.5);

    EXPECT_EQ(events, c.events);
    EXPECT_TRUE(HasLine(log, c.closedLine));
    // Two events mean that the video was watched to its end. The finished line must appear then
    // and must be absent after an early close.
    EXPECT_EQ(HasLine(log, "Rewarded Video finished, amount:2.5, name:coins"), c.events.size() == 2);
}

INSTANTIATE_TEST_SUITE_P(Ads, AdManagerRewardTest,
                         ::testing::Values(RewardCase{"WatchedToTheEnd",
                                                      engine::AdViewerBehaviour::WatchToEnd,
                                                      {"finished", "closed finished"},
                                                      "Rewarded Video closed, finished:True"},
                                           RewardCase{"ClosedEarly",
                                                      engine::AdViewerBehaviour::CloseEarly,
                                                      {"closed early"},
                                                      "Rewarded Video closed, finished:False"}),
                         [](const ::testing::TestParamInfo<RewardCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(AdManagerTest, HandlersAndEventsRunOnTheMainThread) {
    // The test body and the frames it runs share this thread, which is therefore the one the
    // events must arrive on.
    const std::thread::id mainThread = std::this_thread::get_id();
    AdWorld game;
    game.PastSetUp();
    // Plain vectors without a lock: a handler off the main thread is a data race the sanitizer reports.
    std::vector<std::thread::id> eventThreads;
    std::vector<bool> closedFlags;
    const engine::Subscription finished = AdManager::onRewardedVideoFinishedCallback.Add(
        [&] { eventThreads.push_back(std::this_thread::get_id()); });
    const engine::Subscription closed = AdManager::onRewardedVideoClosedCallback.Add([&](bool finished) {
        eventThreads.push_back(std::this_thread::get_id());
        closedFlags.push_back(finished);
    });

    game.manager->ShowRewardedVideo();  // the network calls back from its worker
    game.world.Run(4.5);
    // One finished and one closed event from the single video.
    ASSERT_EQ(eventThreads.size(), 2u);

    // A callback from any other thread waits for the next frame; closing never raises finished.
    std::thread sdkThread([manager = game.manager] {
        manager->onRewardedVideoShown();
        manager->onRewardedVideoClosed(true);
    });
    // After the join both calls have returned. The count below is still 2, so they only queued
    // their work.
    sdkThread.join();
    EXPECT_EQ(eventThreads.size(), 2u);
    game.world.Frame();
    // Two callbacks but one new event, 2 + 1 = 3, because the shown callback raises neither of the
    // two events.
    ASSERT_EQ(eventThreads.size(), 3u);
    EXPECT_EQ(closedFlags, (std::vector<bool>{true, true}));
    for (std::thread::id thread : eventThreads) EXPECT_EQ(thread, mainThread);
}

// Each callback is made from a foreign thread, and its line has to be in the log after a single
// frame.
TEST_F(AdManagerTest, EveryCallbackWritesItsLine) {
    struct Case {
        std::function<void(AdManager&)> call;
        const char* line;
    };
    // The flag passed to the loaded callbacks has no place in the expected lines; the last two
    // words of the rewarded-video lines are what tells success from failure.
    const std::vector<Case> cases = {
        {[](AdManager& m) { m.onBannerLoaded(false); }, "banner loaded"},
        {[](AdManager& m) { m.onBannerFailedToLoad(); }, "banner failed"},
        {[](AdManager& m) { m.onBannerShown(); }, "banner opened"},
        {[](AdManager& m) { m.onBannerClicked(); }, "banner clicked"},
        {[](AdManager& m) { m.onBannerExpired(); }, "banner expired"},
        {[](AdManager& m) { m.onInterstitialLoaded(true); }, "Interstitial loaded"},
        {[](AdManager& m) { m.onInterstitialFailedToLoad(); }, "Interstitial failed"},
        {[](AdManager& m) { m.onInterstitialShown(); }, "Interstitial opened"},
        {[](AdManager& m) { m.onInterstitialClosed(); }, "Interstitial closed"},
        {[](AdManager& m) { m.onInterstitialClicked(); }, "Interstitial clicked"},
        {[](AdManager& m) { m.onInterstitialExpired(); }, "AdvertisingSdk: the interstitial expired"},
        {[](AdManager& m) { m.onRewardedVideoLoaded(false); }, "Rewarded Video loaded"},
        {[](AdManager& m) { m.onRewardedVideoFailedToLoad(); }, "Rewarded Video failed to load"},
        {[](AdManager& m) { m.onRewardedVideoShown(); }, "Rewarded Video shown"},
        {[](AdManager& m) { m.onRewardedVideoFinished(1, "reward"); },
         "Rewarded Video finished, amount:1, name:reward"},
        {[](AdManager& m) { m.onRewardedVideoClosed(false); }, "Rewarded Video closed, finished:False"},
        {[](AdManager& m) { m.onRewardedVideoExpired(); }, "AdvertisingSdk: the rewarded video expired"},
        {[](AdManager& m) { m.onRewardedVideoClicked(); }, "AdvertisingSdk: the rewarded video was clicked"},
    };
    AdWorld game;
    for (const Case& c : cases) {
        // A new capture for each case, so that a line from an earlier callback cannot satisfy a
        // later check.
        engine::LogCapture log;
        std::thread sdkThread([&] { c.call(*game.manager); });
        sdkThread.join();
        game.world.Frame();
        EXPECT_TRUE(HasLine(log, c.line)) << c.line;
    }
}

TEST_F(AdManagerTest, AJobForADestroyedManagerDoesNothing) {
    AdWorld game;  // before its set-up the network does not know the manager yet
    int closedEvents = 0;
    const engine::Subscription closed =
        AdManager::onRewardedVideoClosedCallback.Add([&](bool) { ++closedEvents; });
    // The manager is still alive during this call; what stays behind is a queued job that refers
    // to it.
    std::thread sdkThread([manager = game.manager] { manager->onRewardedVideoClosed(true); });
    sdkThread.join();

    engine::Destroy(game.manager);
    // Carries out the destruction before the next frame, so the queued job is sure to run after
    // the manager has gone.
    game.world.runtime.world().FlushDestroyed();
    engine::LogCapture log;
    game.world.Frame();
    EXPECT_EQ(closedEvents, 0);
    EXPECT_FALSE(log.Contains("Rewarded Video closed"));
    // The job was taken off the queue and dropped, not left waiting for another frame.
    EXPECT_EQ(game.world.runtime.mainThread().Pending(), 0u);
}

TEST_F(AdManagerTest, AManagerDestroyedWhileAVideoPlaysIsLetGo) {
    AdWorld game;
    game.PastSetUp();
    game.manager->ShowRewardedVideo();
    game.world.Frame();
    // Destroying the root object takes its manager along in the middle of the 4 s video, so the
    // finished and closed callbacks are still to come.
    engine::Destroy(game.root);
    game.world.Run(10);  // the video ends and its callbacks find no listener
    EXPECT_EQ(AdManager::Instance(), nullptr);
}

// The parameter is true for a second copy of the whole root object and false for a manager on an
// unrelated object.
class AdManagerDuplicateTest : public AdManagerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AdManagerDuplicateTest, ASecondManagerGoesAway) {
    const bool onRootCopy = GetParam();
    AdWorld game;
    engine::LogCapture log;
    engine::GameObject* other = nullptr;
    if (onRootCopy) {
        other = testing_support::MakeRootObject(game.data);
    } else {
        other = engine::GameObject::Create("Stray");
        other->AddComponent<AdManager>();
    }
    // Becomes false once the object is destroyed, which the raw pointer could not tell.
    const engine::Ref<engine::GameObject> otherRef(other);
    game.world.Frame();
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(AdManager::Instance(), game.manager);
    EXPECT_EQ(log.Count("More than one AdManager in the scene"), onRootCopy ? 0 : 1);
    // Long enough for set-up at about 1 s; a second manager still at work would write the consent
    // line again.
    game.world.Run(1.2);
    EXPECT_EQ(log.Count("result_gdpr_sdk"), 1);
}

// Bool() supplies false and true, and the generator below gives each its readable name.
INSTANTIATE_TEST_SUITE_P(Ads, AdManagerDuplicateTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "OnACopyOfTheRootSilently"
                                                           : "ElsewhereWithAWarning");
                         });

// How long the load takes and whether the waiting request may still show it: 3 s is within the 10
// s limit and 12 s is beyond it.
struct WaitCase {
    const char* name;
    double loadDelay;
    bool shown;
};

void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.name;
}

class AdManagerWaitTest : public AdManagerTest, public ::testing::WithParamInterface<WaitCase> {};

// Asked before anything is loaded, with the game held still by a window: the ad shows when its load
// arrives, unless that takes longer than the request is willing to wait (10 s of real time).
TEST_P(AdManagerWaitTest, AShowRequestWaitsForItsLoad) {
    const WaitCase& c = GetParam();
    engine::SimulatedAdSettings ads = QuickAds();
    ads.interstitial.loadDelay = c.loadDelay;
    AdWorld game(ads);
    // Past set-up, but far from the manager's own interstitial request at about 31 s.
    game.world.Run(2);
    ASSERT_FALSE(game.network().IsLoaded(engine::kAdInterstitial));
    // With game time stopped, the manager's own request cannot come due, so any load seen below
    // was started by ShowInterstitial.
    engine::Time::SetTimeScale(0);

    game.manager->ShowInterstitial();
    EXPECT_EQ(game.network().ShownCount(engine::kAdInterstitial), 0);
    // Stops 0.2 s before the load arrives, at 2.8 s or 11.8 s; the next 0.4 s carries the test
    // past it.
    game.world.Run(c.loadDelay - 0.2);
    EXPECT_EQ(game.network().ShownCount(engine::kAdInterstitial), 0);
    game.world.Run(0.4);
    // An advertisement that was shown may no longer count as loaded, so the flag is required only
    // in the late case. There it proves that the load did arrive and was merely too late.
    EXPECT_TRUE(game.network().IsLoaded(engine::kAdInterstitial) || c.shown);
    EXPECT_EQ(game.network().ShownCount(engine::kAdInterstitial), c.shown ? 1 : 0);
    // Gives a late advertisement the chance to appear after all, or a shown one to appear twice;
    // neither may happen.
    game.world.Run(15);
    EXPECT_EQ(game.network().ShownCount(engine::kAdInterstitial), c.shown ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Ads, AdManagerWaitTest,
                         ::testing::Values(WaitCase{"LoadInTime", 3, true},
                                           WaitCase{"LoadTooLate", 12, false}),
                         [](const ::testing::TestParamInfo<WaitCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(AdManagerTest, ShowADBannerShowsTheBannerWhenItsSceneStarts) {
    AdWorld game;
    game.world.Run(1.5);  // initialised, banner loaded
    engine::LogCapture log;
    engine::GameObject::Create("BannerScene")->AddComponent<ShowADBanner>();
    // Leaves a few frames for the component to start and for the network's shown callback to be
    // handled.
    game.world.Run(0.1);
    EXPECT_TRUE(HasLine(log, "Banner: on"));
    EXPECT_TRUE(HasLine(log, "banner opened"));
    const engine::SimulatedBannerView view = game.network().BannerView();
    EXPECT_TRUE(view.visible);
    EXPECT_EQ(view.yPosition, engine::kAdBannerBottom);
    EXPECT_EQ(view.xPosition, engine::kAdBannerHorizontalCenter);
    EXPECT_EQ(view.placement, "banner_view");

    // The checks follow without a frame in between, so hiding has to take effect within the call.
    game.manager->HideBanner();
    EXPECT_TRUE(HasLine(log, "Banner: off"));
    EXPECT_FALSE(game.network().BannerView().visible);
}

TEST(AdManagerInstanceTest, AMissingManagerIsReported) {
    // A bare world without the root object, so nothing has created a manager. Asking for one gives
    // null and a log line, which callers must be ready for.
    testing_support::TestWorld world;
    engine::LogCapture log;
    EXPECT_EQ(AdManager::Instance(), nullptr);
    EXPECT_TRUE(HasLine(log, "AdManager not present in the scene. Please add GameManager object"));
}

TEST(AdManagerEventsTest, ANewRuntimeStartsWithoutSubscribers) {
    {
        // The inner block ends this runtime before the second begins. The events are static and
        // outlive both, so their listeners have to be cleared when the runtime changes.
        testing_support::TestWorld first;
        AdManager::onRewardedVideoClosedCallback.Bind([](bool) {});
        AdManager::onRewardedVideoFinishedCallback.Bind([] {});
    }
    testing_support::TestWorld second;
    EXPECT_FALSE(AdManager::onRewardedVideoClosedCallback.HasListeners());
    EXPECT_FALSE(AdManager::onRewardedVideoFinishedCallback.HasListeners());
}

// A key source that must be refused, with part of the error it has to produce. An empty variable
// counts as absent, just like a null one, and the stored setting is then consulted.
struct BadKeyCase {
    const char* name;
    const char* variable;
    std::optional<std::string> stored;
    const char* error;
};

void PrintTo(const BadKeyCase& c, std::ostream* os) {
    *os << c.name;
}

// Not derived from AdManagerTest, whose fixture would put a valid key into the environment.
class AdManagerBadKeyTest : public ::testing::TestWithParam<BadKeyCase> {};

// Without a usable key the game plays on without advertisements, after one error line.
TEST_P(AdManagerBadKeyTest, AdvertisementsAreOff) {
    const BadKeyCase& c = GetParam();
    ScopedEnv key(kKeyVariable, c.variable);
    engine::LogCapture log;
    AdWorld game(QuickAds(), c.stored);
    // Past set-up, so the requests below meet a manager that has already found its key unusable.
    game.world.Run(1.2);
    game.manager->ShowBanner();
    game.manager->ShowInterstitial();
    game.manager->ShowRewardedVideo();
    // Covers the times at which the manager would request both full-screen kinds by itself, about
    // 11 s and 31 s.
    game.world.Run(40);
    game.manager->ShowInterstitial();
    game.manager->ShowRewardedVideo();
    // Outlasts the 10 s that a show request is willing to wait.
    game.world.Run(12);

    // Five show requests and the whole set-up still add up to one error; the count below confirms
    // that it is the expected one.
    EXPECT_EQ(ErrorCount(log), 1);
    EXPECT_EQ(log.Count(c.error), 1);
    // The key that was tried: the variable if it has content, otherwise the stored setting.
    const std::string value = c.variable && *c.variable ? c.variable : c.stored.value_or("");
    for (const engine::LogLine& line : log.Lines()) {
        // Twelve leading characters are enough to notice a shortened quotation of the key. An
        // empty value is skipped because searching for an empty string succeeds in every line.
        EXPECT_TRUE(value.empty() || line.text.find(value.substr(0, 12)) == std::string::npos) << line.text;
    }
    // The consent line is written even though the key is unusable.
    EXPECT_TRUE(HasLine(log, "result_gdpr_sdk: 0"));
    EXPECT_FALSE(game.manager->IsRewardedVideoLoaded());
    EXPECT_FALSE(game.network().IsLoaded(engine::kAdAll));
    EXPECT_EQ(game.network().ShownCount(engine::kAdAll), 0);
    EXPECT_FALSE(game.network().BannerView().visible);
    EXPECT_FALSE(log.Contains("loaded"));
}

constexpr const char* kMissing = "no advertising application key";
constexpr const char* kMalformed = "advertising application key is malformed";

// The malformed keys are one digit short (47), one digit long (49), in capitals, or end in a
// letter outside a to f. The stored one has the right length of 48 but a space inside, so checking
// the length alone would let it through.
INSTANTIATE_TEST_SUITE_P(
    Ads, AdManagerBadKeyTest,
    ::testing::Values(
        BadKeyCase{"Missing", nullptr, std::nullopt, kMissing},
        BadKeyCase{"EmptyEverywhere", "", std::string(), kMissing},
        BadKeyCase{"TooShort", "3f9a0c7d1e5b8a2f6c4d0e9b7a1f3c5d8e2a6b0c4f7d9e1", std::nullopt, kMalformed},
        BadKeyCase{"TooLong", "3f9a0c7d1e5b8a2f6c4d0e9b7a1f3c5d8e2a6b0c4f7d9e1a0", std::nullopt, kMalformed},
        BadKeyCase{"UpperCase", "3F9A0C7D1E5B8A2F6C4D0E9B7A1F3C5D8E2A6B0C4F7D9E1A", std::nullopt, kMalformed},
        BadKeyCase{"NotHexadecimal", "3f9a0c7d1e5b8a2f6c4d0e9b7a1f3c5d8e2a6b0c4f7d9e1g", std::nullopt,
                   kMalformed},
        BadKeyCase{"MalformedSetting", nullptr,
                   std::string("3f9a0c7d1e5b8a2f 6c4d0e9b7a1f3c5d8e2a6b0c4f7d9e1"), kMalformed}),
    [](const ::testing::TestParamInfo<BadKeyCase>& info) { return std::string(info.param.name); });

// The two places a key can come from and the one that must win.
struct GoodKeyCase {
    const char* name;
    const char* variable;
    std::optional<std::string> stored;
    std::string key;  // the one in use
};

void PrintTo(const GoodKeyCase& c, std::ostream* os) {
    *os << c.name;
}

class AdManagerGoodKeyTest : public ::testing::TestWithParam<GoodKeyCase> {};

// The environment comes first, the stored setting second; whichever is used never reaches the log.
TEST_P(AdManagerGoodKeyTest, TheKeyIsUsedAndNeverLogged) {
    const GoodKeyCase& c = GetParam();
    ScopedEnv key(kKeyVariable, c.variable);
    // Declared outside the block, so lines written while the game shuts down are searched as well.
    engine::LogCapture log;
    {
        AdWorld game(QuickAds(), c.stored);
        game.PastSetUp();
        game.manager->ShowBanner();
        game.manager->ShowRewardedVideo();
        // Lets the 4 s video close before the interstitial is asked for.
        game.world.Run(5);
        game.manager->ShowInterstitial();
        game.world.Run(5);
        // One banner, one rewarded video and one interstitial.
        EXPECT_EQ(game.network().ShownCount(engine::kAdAll), 3);
    }
    EXPECT_EQ(ErrorCount(log), 0);
    // With an empty log the loop below would pass without having checked a single line.
    EXPECT_FALSE(log.Empty());
    for (const engine::LogLine& line : log.Lines()) {
        EXPECT_EQ(line.text.find(c.key), std::string::npos) << line.text;
        // The whole key is searched for above; this also catches a line that quotes only its
        // beginning.
        EXPECT_EQ(line.text.find(c.key.substr(0, 12)), std::string::npos) << line.text;
    }
}

// In the third case the stored text is not a valid key. No error may be logged, so a usable
// environment key must keep the setting from being reported.
INSTANTIATE_TEST_SUITE_P(
    Ads, AdManagerGoodKeyTest,
    ::testing::Values(
        GoodKeyCase{"FromTheEnvironment", kValidKey, std::nullopt, kValidKey},
        GoodKeyCase{"FromTheSettings", nullptr, std::string(kOtherValidKey), kOtherValidKey},
        GoodKeyCase{"EnvironmentBeforeSettings", kValidKey, std::string("not a key"), kValidKey},
        GoodKeyCase{"EmptyVariableFallsBackToSettings", "", std::string(kOtherValidKey), kOtherValidKey}),
    [](const ::testing::TestParamInfo<GoodKeyCase>& info) { return std::string(info.param.name); });

}  // namespace
