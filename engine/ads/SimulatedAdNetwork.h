#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <queue>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/AdvertisingSdk.h"

namespace engine {

// What the simulated viewer does with a full-screen ad. Click: clicks half-way, then the ad runs to
// its end (an interstitial closes, a rewarded video finishes and closes).
enum class AdViewerBehaviour { WatchToEnd, CloseEarly, Click };

const char* ToString(AdViewerBehaviour behaviour);

struct SimulatedAdKindSettings {
    double fillRate = 1.0;   // chance that a load fills, 0..1
    double loadDelay = 0.5;  // seconds from the load request to loaded / failed to load
    // Full-screen kinds only: seconds on screen when watched to the end; CloseEarly closes half-way.
    double videoLength = 5.0;
    AdViewerBehaviour viewer = AdViewerBehaviour::WatchToEnd;
};

// Plain values with defaults so that a settings file or the command line can fill them.
struct SimulatedAdSettings {
    SimulatedAdKindSettings interstitial;
    SimulatedAdKindSettings banner;
    SimulatedAdKindSettings rewardedVideo;
    double rewardAmount = 1.0;
    std::string rewardName = "reward";
    uint32_t seed = 1;
};

// The set-up values the game handed to the network, kept for tests and reports.
struct SimulatedAdConfiguration {
    AdLogLevel logLevel = AdLogLevel::None;
    bool testing = false;
    bool locationPermissionCheck = true;
    bool storagePermissionCheck = true;
    bool muteVideosIfCallsMuted = false;
    bool smartBanners = false;
    bool bannerAnimation = true;
    bool tabletBanners = false;
    bool bannerBackground = true;
    bool childDirectedTreatment = false;
};

struct SimulatedBannerView {
    bool visible = false;
    int yPosition = kAdBannerBottom;
    int xPosition = kAdBannerHorizontalCenter;
    std::string placement;
};

// The ad network the headless game runs against. Its clock is simulated time moved by Advance, so a
// run is repeatable. State changes happen inside the calls (IsLoaded is true as soon as Advance
// completed the load); the listener callbacks are handed, in order, to a worker thread of its own,
// which delivers them. Every method is safe from any thread, including from inside a callback, except
// WaitIdle and the destructor. A failed load is not retried by auto cache; the next Cache or show
// retries.
class SimulatedAdNetwork final : public AdvertisingSdk {
public:
    explicit SimulatedAdNetwork(SimulatedAdSettings settings = {});
    // Stops the worker: callbacks not yet delivered are dropped (call WaitIdle first to deliver them).
    ~SimulatedAdNetwork() override;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    void SetLogLevel(AdLogLevel level) override;
    void SetTesting(bool testing) override;
    void SetBannerListener(BannerListener* listener) override;
    void SetInterstitialListener(InterstitialListener* listener) override;
    void SetRewardedVideoListener(RewardedVideoListener* listener) override;
    void SetLocationPermissionCheck(bool enabled) override;
    void SetStoragePermissionCheck(bool enabled) override;
    void SetMuteVideosIfCallsMuted(bool mute) override;
    void SetSmartBanners(bool enabled) override;
    void SetBannerAnimation(bool enabled) override;
    void SetTabletBanners(bool enabled) override;
    void SetBannerBackground(bool enabled) override;
    void SetChildDirectedTreatment(bool enabled) override;
    void SetAutoCache(int kinds, bool enabled) override;

    void Initialize(const std::string& appKey, int kinds) override;
    void Cache(int kinds) override;
    bool IsLoaded(int kind) const override;
    // A combined kind shows the first loaded of interstitial, rewarded video. Only one full-screen ad
    // is on screen at a time.
    bool Show(int kind) override;
    bool ShowBannerView(int yPosition, int xPosition, const std::string& placement) override;
    void Hide(int kind) override;

    // Moves simulated time forward and hands over every callback that fell due, in time order.
    void Advance(double seconds);
    // Blocks until the worker has delivered every callback handed over so far. Not from a callback.
    void WaitIdle();

    int ShownCount(int kind) const;
    SimulatedBannerView BannerView() const;
    SimulatedAdConfiguration Configuration() const;

private:
    void SetConfiguration(bool SimulatedAdConfiguration::*field, bool value);
    enum Slot { kInterstitialSlot, kBannerSlot, kRewardedSlot, kSlotCount };
    enum class Step { LoadDone, Click, Close };

    struct Event {
        double time;
        uint64_t order;  // keeps events of the same time in scheduling order
        Slot slot;
        Step step;
        bool operator>(const Event& other) const;
    };

    struct SlotState {
        bool initialized = false;
        bool autoCache = true;
        bool loading = false;
        bool loaded = false;
        int shown = 0;
    };

    // Everything below runs with mutex_ held.
    unsigned SlotMask(int kinds, const char* operation) const;
    const SimulatedAdKindSettings& KindSettings(Slot slot) const;
    void Schedule(double time, Slot slot, Step step);
    void StartLoad(Slot slot, double time);
    void FinishLoad(Slot slot);
    void ShowFullScreen(Slot slot);
    void FinishShow(Slot slot, double time);
    bool RequestBanner(int yPosition, int xPosition, const std::string& placement);
    void RevealBanner();
    void HandLoaded(Slot slot);
    void HandFailedToLoad(Slot slot);
    void HandShown(Slot slot);
    template <class Listener, class Call>
    void Hand(Listener* listener, Call call);

    void DeliverCallbacks();

    const SimulatedAdSettings settings_;

    mutable std::mutex mutex_;
    std::condition_variable workReady_;
    std::condition_variable idle_;

    std::mt19937 random_;
    double now_ = 0.0;
    uint64_t nextOrder_ = 0;
    std::priority_queue<Event, std::vector<Event>, std::greater<Event>> events_;
    std::array<SlotState, kSlotCount> slots_;
    bool fullScreenOnScreen_ = false;
    bool bannerRequested_ = false;
    SimulatedBannerView bannerView_;
    SimulatedAdConfiguration configuration_;

    BannerListener* bannerListener_ = nullptr;
    InterstitialListener* interstitialListener_ = nullptr;
    RewardedVideoListener* rewardedVideoListener_ = nullptr;

    std::deque<std::function<void()>> callbacks_;
    bool delivering_ = false;
    bool stopping_ = false;
    std::thread worker_;  // delivers the callbacks; started with the first one
};

}  // namespace engine
