/*
 * Plays the part of an ad network on a simulated clock, with a seeded random draw deciding each
 * load. Requests set flags in one state per slot and schedule timed events; Advance moves the
 * clock and pops the due events, which finish loads, report clicks and close full-screen ads. Each
 * outcome is queued through Hand as a callback, and a worker thread runs the queue in order
 * outside the lock. One mutex guards the slots, events, banner, configuration and queue. A slot
 * loads nothing until Initialize has accepted it.
 */
#include "engine/ads/SimulatedAdNetwork.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <exception>
#include <string_view>
#include <utility>

#include "engine/core/Debug.h"

namespace engine {

namespace {

// The union is 3 | 4 | 64 | 128 = 199; SlotMask rejects a request that has a bit outside it.
constexpr int kKnownKinds = kAdInterstitial | kAdBanner | kAdBannerView | kAdRewardedVideo;

// Replaces an out-of-range value by the nearest bound, so a fill rate of 1.5 becomes 1. NaN fails
// both comparisons and would pass through std::clamp unchanged, so it is mapped to the low bound
// explicitly.
void CheckRange(double& value, double low, double high, std::string_view field) {
    if (value >= low && value <= high) {
        return;
    }
    const double fixed = std::isnan(value) ? low : std::clamp(value, low, high);
    Debug::LogWarning(fmt::format("Ads: simulated setting {} = {} is out of range [{}, {}], using {}", field,
                                  value, low, high, fixed));
    value = fixed;
}

// The upper bound for times is large but finite: an infinite delay becomes 1e9 seconds, which
// keeps event times comparable. The formatted field names are temporaries that live until their
// CheckRange call returns, long enough for the string_view.
void CheckKind(SimulatedAdKindSettings& kind, std::string_view name) {
    constexpr double kForever = 1e9;
    CheckRange(kind.fillRate, 0.0, 1.0, fmt::format("{}.fillRate", name));
    CheckRange(kind.loadDelay, 0.0, kForever, fmt::format("{}.loadDelay", name));
    CheckRange(kind.videoLength, 0.0, kForever, fmt::format("{}.videoLength", name));
}

// Takes the settings by value and returns the corrected copy, so that the constructor can
// initialize the const settings_ member in one step.
SimulatedAdSettings Checked(SimulatedAdSettings settings) {
    CheckKind(settings.interstitial, "interstitial");
    CheckKind(settings.banner, "banner");
    CheckKind(settings.rewardedVideo, "rewardedVideo");
    return settings;
}

// Slot masks are separate from the public ad kinds: slots 0, 1 and 2 give 1, 2 and 4. SlotMask
// translates from one to the other.
unsigned Bit(int slot) {
    return 1u << slot;
}

}  // namespace

const char* ToString(AdViewerBehaviour behaviour) {
    switch (behaviour) {
        case AdViewerBehaviour::WatchToEnd:
            return "WatchToEnd";
        case AdViewerBehaviour::CloseEarly:
            return "CloseEarly";
        case AdViewerBehaviour::Click:
            return "Click";
    }
    // Reached only by a value outside the enumerators, for instance one cast from an integer.
    return "WatchToEnd";
}

// events_ is a priority queue ordered by std::greater, so this comparison puts the earliest event
// on top. At equal times the lower order number wins; a click and a close of a zero-length video
// therefore still come out as click, then close.
bool SimulatedAdNetwork::Event::operator>(const Event& other) const {
    return time != other.time ? time > other.time : order > other.order;
}

// The listener is the one set when the callback fell due; a listener set later does not receive it.
template <class Listener, class Call>
void SimulatedAdNetwork::Hand(Listener* listener, Call call) {
    // Without a listener the callback is dropped for good, and it does not start the worker
    // either.
    if (listener == nullptr) {
        return;
    }
    // Must run with mutex_ held, since it touches the queue that the worker reads. The listener
    // pointer is captured raw, so the listener has to stay alive until the callback has run or the
    // network has been destroyed.
    callbacks_.push_back([listener, call = std::move(call)] { call(*listener); });
    // Started by the first callback: a run that shows no advertisement never pays for the thread.
    if (!worker_.joinable()) worker_ = std::thread(&SimulatedAdNetwork::DeliverCallbacks, this);
    workReady_.notify_one();
}

// random_ reads its seed from settings_, not from the moved-from parameter. This relies on
// settings_ being declared before random_, because members are initialized in declaration order.
SimulatedAdNetwork::SimulatedAdNetwork(SimulatedAdSettings settings)
    : settings_(Checked(std::move(settings))), random_(settings_.seed) {}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    {
        // The flag is set under the mutex so that the worker cannot miss it between testing its
        // wait condition and going to sleep. The lock is released before the join, because the
        // worker needs it to wake up; a callback already running is allowed to finish first.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    workReady_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void SimulatedAdNetwork::SetLogLevel(AdLogLevel level) {
    std::lock_guard lock(mutex_);
    configuration_.logLevel = level;
}

void SimulatedAdNetwork::SetTesting(bool testing) {
    std::lock_guard lock(mutex_);
    configuration_.testing = testing;
}

void SimulatedAdNetwork::SetBannerListener(BannerListener* listener) {
    std::lock_guard lock(mutex_);
    bannerListener_ = listener;
}

void SimulatedAdNetwork::SetInterstitialListener(InterstitialListener* listener) {
    std::lock_guard lock(mutex_);
    interstitialListener_ = listener;
}

void SimulatedAdNetwork::SetRewardedVideoListener(RewardedVideoListener* listener) {
    std::lock_guard lock(mutex_);
    rewardedVideoListener_ = listener;
}

// The pointer to member selects which flag to write, so the boolean setters share one locked
// assignment.
void SimulatedAdNetwork::SetConfiguration(bool SimulatedAdConfiguration::*field, bool value) {
    std::lock_guard lock(mutex_);
    configuration_.*field = value;
}

void SimulatedAdNetwork::SetLocationPermissionCheck(bool enabled) {
    SetConfiguration(&SimulatedAdConfiguration::locationPermissionCheck, enabled);
}

void SimulatedAdNetwork::SetStoragePermissionCheck(bool enabled) {
    SetConfiguration(&SimulatedAdConfiguration::storagePermissionCheck, enabled);
}

void SimulatedAdNetwork::SetMuteVideosIfCallsMuted(bool mute) {
    SetConfiguration(&SimulatedAdConfiguration::muteVideosIfCallsMuted, mute);
}

void SimulatedAdNetwork::SetSmartBanners(bool enabled) {
    SetConfiguration(&SimulatedAdConfiguration::smartBanners, enabled);
}

void SimulatedAdNetwork::SetBannerAnimation(bool enabled) {
    SetConfiguration(&SimulatedAdConfiguration::bannerAnimation, enabled);
}

void SimulatedAdNetwork::SetTabletBanners(bool enabled) {
    SetConfiguration(&SimulatedAdConfiguration::tabletBanners, enabled);
}

void SimulatedAdNetwork::SetBannerBackground(bool enabled) {
    SetConfiguration(&SimulatedAdConfiguration::bannerBackground, enabled);
}

void SimulatedAdNetwork::SetChildDirectedTreatment(bool enabled) {
    SetConfiguration(&SimulatedAdConfiguration::childDirectedTreatment, enabled);
}

void SimulatedAdNetwork::SetAutoCache(int kinds, bool enabled) {
    std::lock_guard lock(mutex_);
    const unsigned mask = SlotMask(kinds, "SetAutoCache");
    for (Slot slot : {kInterstitialSlot, kBannerSlot, kRewardedSlot}) {
        if ((mask & Bit(slot)) == 0) {
            continue;
        }
        // The flag is stored for a slot that is not initialized too, and Initialize reads it
        // later, so the two calls may come in either order. For an initialized slot, enabling
        // starts a load at once unless one is running or an ad is ready. Disabling does not cancel
        // a load under way.
        slots_[slot].autoCache = enabled;
        if (enabled) {
            StartLoad(slot, now_);
        }
    }
}

void SimulatedAdNetwork::Initialize(const std::string& appKey, int kinds) {
    std::lock_guard lock(mutex_);
    // The key itself is never logged.
    if (appKey.empty()) {
        Debug::LogError("Ads: Initialize refused: the application key is empty");
        return;
    }
    const unsigned mask = SlotMask(kinds, "Initialize");
    for (Slot slot : {kInterstitialSlot, kBannerSlot, kRewardedSlot}) {
        SlotState& state = slots_[slot];
        // A slot is initialized once. A repeated call only adds kinds that were not accepted
        // before and leaves the state of the others alone.
        if ((mask & Bit(slot)) == 0 || state.initialized) {
            continue;
        }
        state.initialized = true;
        if (state.autoCache) {
            StartLoad(slot, now_);
        }
    }
}

void SimulatedAdNetwork::Cache(int kinds) {
    std::lock_guard lock(mutex_);
    const unsigned mask = SlotMask(kinds, "Cache");
    for (Slot slot : {kInterstitialSlot, kBannerSlot, kRewardedSlot}) {
        if ((mask & Bit(slot)) == 0) {
            continue;
        }
        if (!slots_[slot].initialized) {
            Debug::LogWarning(fmt::format("Ads: Cache({}) ignored: that kind is not initialized", kinds));
            continue;
        }
        // Harmless when repeated: StartLoad ignores a slot that is already loading or loaded, so
        // at most one load per slot is pending.
        StartLoad(slot, now_);
    }
}

bool SimulatedAdNetwork::IsLoaded(int kind) const {
    std::lock_guard lock(mutex_);
    const unsigned mask = SlotMask(kind, "IsLoaded");
    // For a combined kind, one loaded slot is enough for true.
    for (Slot slot : {kInterstitialSlot, kBannerSlot, kRewardedSlot}) {
        if ((mask & Bit(slot)) != 0 && slots_[slot].loaded) {
            return true;
        }
    }
    return false;
}

bool SimulatedAdNetwork::Show(int kind) {
    std::lock_guard lock(mutex_);
    const unsigned mask = SlotMask(kind, "Show");
    bool shown = false;
    // The banner is handled before the full-screen check, as it can appear beside a full-screen
    // ad. A combined request can therefore show a banner and one full-screen ad in the same call.
    if ((mask & Bit(kBannerSlot)) != 0) {
        shown = RequestBanner(kAdBannerBottom, kAdBannerHorizontalCenter, "");
    }
    if (fullScreenOnScreen_) {
        return shown;
    }
    for (Slot slot : {kInterstitialSlot, kRewardedSlot}) {
        if ((mask & Bit(slot)) != 0 && slots_[slot].loaded) {
            ShowFullScreen(slot);
            return true;
        }
    }
    return shown;
}

bool SimulatedAdNetwork::ShowBannerView(int yPosition, int xPosition, const std::string& placement) {
    std::lock_guard lock(mutex_);
    return RequestBanner(yPosition, xPosition, placement);
}

void SimulatedAdNetwork::Hide(int kind) {
    std::lock_guard lock(mutex_);
    const unsigned mask = SlotMask(kind, "Hide");
    // SlotMask has already logged the unknown kind, so nothing more is said here.
    if (mask == 0) {
        return;
    }
    if ((mask & Bit(kBannerSlot)) == 0) {
        Debug::LogWarning(fmt::format("Ads: Hide({}) ignored: only banners can be hidden", kind));
        return;
    }
    // Clearing the request as well as the visibility keeps a banner load still in flight from
    // revealing the banner when it completes. The loaded flag stays, so a later request can show
    // the banner without a new load.
    bannerRequested_ = false;
    bannerView_.visible = false;
}

void SimulatedAdNetwork::Advance(double seconds) {
    // Negative, infinite and NaN steps are refused. Zero is allowed and processes the events
    // already due, such as a load with no delay.
    if (!std::isfinite(seconds) || seconds < 0.0) {
        Debug::LogWarning(fmt::format("Ads: Advance({}) ignored: time only moves forward", seconds));
        return;
    }
    std::lock_guard lock(mutex_);
    now_ += seconds;
    // Events due now may schedule more that are also due (a zero load delay after a close).
    while (!events_.empty() && events_.top().time <= now_) {
        // Copied and popped before it is handled, because the handlers may push new events and so
        // reorder the queue.
        const Event event = events_.top();
        events_.pop();
        switch (event.step) {
            case Step::LoadDone:
                FinishLoad(event.slot);
                break;
            case Step::Click:
                if (event.slot == kInterstitialSlot) {
                    Hand(interstitialListener_, [](InterstitialListener& l) { l.onInterstitialClicked(); });
                } else {
                    Hand(rewardedVideoListener_,
                         [](RewardedVideoListener& l) { l.onRewardedVideoClicked(); });
                }
                break;
            case Step::Close:
                // Passes the time of the event, not now_, which already stands at the end of the
                // step. With a close due at 5 and a load delay of 0.5, a single Advance from 0 to
                // 10 finishes the reload at 5.5 within this loop instead of leaving it for 10.5.
                FinishShow(event.slot, event.time);
                break;
        }
    }
}

void SimulatedAdNetwork::WaitIdle() {
    std::unique_lock lock(mutex_);
    // The worker itself would wait for delivering_ to clear, which happens only after its callback
    // returns. If the worker was never started, its id is the default one, which matches no
    // running thread.
    if (std::this_thread::get_id() == worker_.get_id()) {
        Debug::LogError("Ads: WaitIdle called from an ad callback would never return; ignored");
        return;
    }
    // An empty queue is not enough: the worker removes a callback before running it, so
    // delivering_ covers the one in progress.
    idle_.wait(lock, [this] { return callbacks_.empty() && !delivering_; });
}

int SimulatedAdNetwork::ShownCount(int kind) const {
    std::lock_guard lock(mutex_);
    const unsigned mask = SlotMask(kind, "ShownCount");
    int count = 0;
    for (Slot slot : {kInterstitialSlot, kBannerSlot, kRewardedSlot}) {
        if ((mask & Bit(slot)) != 0) {
            count += slots_[slot].shown;
        }
    }
    return count;
}

SimulatedBannerView SimulatedAdNetwork::BannerView() const {
    std::lock_guard lock(mutex_);
    return bannerView_;
}

SimulatedAdConfiguration SimulatedAdNetwork::Configuration() const {
    std::lock_guard lock(mutex_);
    return configuration_;
}

unsigned SimulatedAdNetwork::SlotMask(int kinds, const char* operation) const {
    // One unknown bit rejects the whole request: 128 + 16 = 144 yields an empty mask, not the
    // rewarded slot. Callers loop over the mask, so an empty one makes them do nothing.
    if (kinds == 0 || (kinds & ~kKnownKinds) != 0) {
        Debug::LogWarning(fmt::format("Ads: {}({}) ignored: unknown ad kind", operation, kinds));
        return 0;
    }
    unsigned mask = 0;
    // Either of the two interstitial bits selects the slot. The two banner kinds share one slot,
    // so 4, 64 and 68 all mean the same banner state.
    if ((kinds & kAdInterstitial) != 0) {
        mask |= Bit(kInterstitialSlot);
    }
    if ((kinds & (kAdBanner | kAdBannerView)) != 0) {
        mask |= Bit(kBannerSlot);
    }
    if ((kinds & kAdRewardedVideo) != 0) {
        mask |= Bit(kRewardedSlot);
    }
    return mask;
}

const SimulatedAdKindSettings& SimulatedAdNetwork::KindSettings(Slot slot) const {
    switch (slot) {
        case kInterstitialSlot:
            return settings_.interstitial;
        case kBannerSlot:
            return settings_.banner;
        default:
            return settings_.rewardedVideo;
    }
}

void SimulatedAdNetwork::Schedule(double time, Slot slot, Step step) {
    // The increasing number records the scheduling order, which Event's comparison uses to break
    // ties.
    events_.push(Event{time, nextOrder_++, slot, step});
}

// The single entry to loading. It keeps a slot from having two loads pending and from loading over
// an ad not yet shown. The time parameter lets FinishShow start a reload in the past of now_.
void SimulatedAdNetwork::StartLoad(Slot slot, double time) {
    SlotState& state = slots_[slot];
    if (!state.initialized || state.loading || state.loaded) {
        return;
    }
    state.loading = true;
    Schedule(time + KindSettings(slot).loadDelay, slot, Step::LoadDone);
}

void SimulatedAdNetwork::FinishLoad(Slot slot) {
    SlotState& state = slots_[slot];
    state.loading = false;
    // mt19937's output is fixed by the standard, so a seed gives the same fills everywhere.
    const double draw = static_cast<double>(random_()) / 4294967296.0;
    if (draw >= KindSettings(slot).fillRate) {
        HandFailedToLoad(slot);
        return;
    }
    state.loaded = true;
    HandLoaded(slot);
    // A banner requested before it was loaded appears now, after its loaded callback has been
    // queued.
    if (slot == kBannerSlot && bannerRequested_) {
        RevealBanner();
    }
}

// The ad is used up as soon as it is shown, so IsLoaded turns false before it closes. The caller
// has checked that the slot is loaded and that no other full-screen ad is up; fullScreenOnScreen_
// blocks further ones until the Close event.
void SimulatedAdNetwork::ShowFullScreen(Slot slot) {
    SlotState& state = slots_[slot];
    state.loaded = false;
    ++state.shown;
    fullScreenOnScreen_ = true;
    HandShown(slot);

    const SimulatedAdKindSettings& kind = KindSettings(slot);
    // With a length of 5 shown at time 10, a click or early close falls at 12.5 and a full run
    // ends at 15.
    const double halfWay = now_ + kind.videoLength / 2.0;
    const double end = now_ + kind.videoLength;
    switch (kind.viewer) {
        case AdViewerBehaviour::WatchToEnd:
            Schedule(end, slot, Step::Close);
            break;
        case AdViewerBehaviour::CloseEarly:
            Schedule(halfWay, slot, Step::Close);
            break;
        case AdViewerBehaviour::Click:
            Schedule(halfWay, slot, Step::Click);
            Schedule(end, slot, Step::Close);
            break;
    }
}

void SimulatedAdNetwork::FinishShow(Slot slot, double time) {
    fullScreenOnScreen_ = false;
    if (slot == kInterstitialSlot) {
        Hand(interstitialListener_, [](InterstitialListener& l) { l.onInterstitialClosed(); });
    } else {
        // A viewer who clicks still watches to the end, so only CloseEarly loses the reward. The
        // finished callback is queued before the closed one, and the closed one carries the same
        // result.
        const bool finished = KindSettings(slot).viewer != AdViewerBehaviour::CloseEarly;
        if (finished) {
            Hand(rewardedVideoListener_,
                 [amount = settings_.rewardAmount, name = settings_.rewardName](RewardedVideoListener& l) {
                     l.onRewardedVideoFinished(amount, name);
                 });
        }
        Hand(rewardedVideoListener_,
             [finished](RewardedVideoListener& l) { l.onRewardedVideoClosed(finished); });
    }
    if (slots_[slot].autoCache) {
        StartLoad(slot, time);
    }
}

bool SimulatedAdNetwork::RequestBanner(int yPosition, int xPosition, const std::string& placement) {
    SlotState& state = slots_[kBannerSlot];
    if (!state.initialized) {
        Debug::LogWarning("Ads: banner show ignored: banners are not initialized");
        return false;
    }
    // Position and placement are updated even while the banner is visible. Such a request only
    // moves it: no new shown callback and no higher count.
    bannerView_.yPosition = yPosition;
    bannerView_.xPosition = xPosition;
    bannerView_.placement = placement;
    bannerRequested_ = true;
    if (bannerView_.visible) {
        return true;
    }
    if (state.loaded) {
        RevealBanner();
    } else {
        // The request stays recorded while the load runs, and FinishLoad reveals the banner if it
        // fills. True here means the request was accepted, not that the banner is already visible.
        StartLoad(kBannerSlot, now_);
    }
    return true;
}

void SimulatedAdNetwork::RevealBanner() {
    bannerView_.visible = true;
    ++slots_[kBannerSlot].shown;
    HandShown(kBannerSlot);
}

void SimulatedAdNetwork::HandLoaded(Slot slot) {
    switch (slot) {
        case kInterstitialSlot:
            return Hand(interstitialListener_,
                        [](InterstitialListener& l) { l.onInterstitialLoaded(false); });
        case kBannerSlot:
            return Hand(bannerListener_, [](BannerListener& l) { l.onBannerLoaded(false); });
        default:
            return Hand(rewardedVideoListener_,
                        [](RewardedVideoListener& l) { l.onRewardedVideoLoaded(false); });
    }
}

void SimulatedAdNetwork::HandFailedToLoad(Slot slot) {
    switch (slot) {
        case kInterstitialSlot:
            return Hand(interstitialListener_,
                        [](InterstitialListener& l) { l.onInterstitialFailedToLoad(); });
        case kBannerSlot:
            return Hand(bannerListener_, [](BannerListener& l) { l.onBannerFailedToLoad(); });
        default:
            return Hand(rewardedVideoListener_,
                        [](RewardedVideoListener& l) { l.onRewardedVideoFailedToLoad(); });
    }
}

void SimulatedAdNetwork::HandShown(Slot slot) {
    switch (slot) {
        case kInterstitialSlot:
            return Hand(interstitialListener_, [](InterstitialListener& l) { l.onInterstitialShown(); });
        case kBannerSlot:
            return Hand(bannerListener_, [](BannerListener& l) { l.onBannerShown(); });
        default:
            return Hand(rewardedVideoListener_, [](RewardedVideoListener& l) { l.onRewardedVideoShown(); });
    }
}

void SimulatedAdNetwork::DeliverCallbacks() {
    std::unique_lock lock(mutex_);
    for (;;) {
        workReady_.wait(lock, [this] { return stopping_ || !callbacks_.empty(); });
        if (stopping_) {
            return;  // what is left is dropped: its listeners may already be gone
        }
        // Moved out of the queue while the lock is held, since other threads may append as soon as
        // it is released. delivering_ is raised under the same lock, so WaitIdle never sees an
        // empty queue with a callback about to run.
        std::function<void()> callback = std::move(callbacks_.front());
        callbacks_.pop_front();
        delivering_ = true;
        // Without the lock, so that a listener may call the network back.
        lock.unlock();
        // An exception leaving a thread function ends the process, so it is caught and logged here
        // and the next callback is still delivered.
        try {
            callback();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Ads: a listener callback failed: ") + e.what());
        } catch (...) {
            Debug::LogError("Ads: a listener callback failed with an unknown exception");
        }
        lock.lock();
        delivering_ = false;
        // The callback may have queued more work by calling the network, so waiters are woken only
        // when nothing is left.
        if (callbacks_.empty()) {
            idle_.notify_all();
        }
    }
}

}  // namespace engine
