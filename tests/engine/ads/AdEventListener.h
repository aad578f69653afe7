/*
 * Turns ad callbacks into text lines, so that a test can compare a whole sequence of them with a
 * list. The listener formats a callback and hands the line to its sink at once, on the thread that
 * made the call. The recorder supplies a sink that stores line and thread under a lock, so the
 * test thread can collect them while the network's thread delivers.
 */
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/ads/AdvertisingSdk.h"

namespace engine::tests {

// Listens to every ad kind and turns each callback into one short line ("rewarded closed true").
class AdEventListener final : public BannerListener,
                              public InterstitialListener,
                              public RewardedVideoListener {
public:
    // The sink runs on the delivering thread, so it must do its own locking or posting. It must
    // not be empty: calling an empty std::function throws.
    explicit AdEventListener(std::function<void(std::string)> sink) : sink_(std::move(sink)) {}

    // The SDK receives the bare address of this object for all three kinds, so the listener has to
    // stay alive for as long as callbacks can arrive.
    void ListenTo(AdvertisingSdk& sdk) {
        sdk.SetBannerListener(this);
        sdk.SetInterstitialListener(this);
        sdk.SetRewardedVideoListener(this);
    }

    void onBannerLoaded(bool precache) override { sink_(Loaded("banner", precache)); }
    void onBannerFailedToLoad() override { sink_("banner failed"); }
    void onBannerShown() override { sink_("banner shown"); }
    void onBannerClicked() override { sink_("banner clicked"); }
    void onBannerExpired() override { sink_("banner expired"); }

    void onInterstitialLoaded(bool isPrecache) override { sink_(Loaded("interstitial", isPrecache)); }
    void onInterstitialFailedToLoad() override { sink_("interstitial failed"); }
    void onInterstitialShown() override { sink_("interstitial shown"); }
    void onInterstitialClosed() override { sink_("interstitial closed"); }
    void onInterstitialClicked() override { sink_("interstitial clicked"); }
    void onInterstitialExpired() override { sink_("interstitial expired"); }

    void onRewardedVideoLoaded(bool isPrecache) override { sink_(Loaded("rewarded", isPrecache)); }
    void onRewardedVideoFailedToLoad() override { sink_("rewarded failed"); }
    void onRewardedVideoShown() override { sink_("rewarded shown"); }
    void onRewardedVideoFinished(double amount, std::string name) override {
        // std::to_string writes a double with six decimals, so an amount of 2.5 reads "rewarded
        // finished 2.500000 coins".
        sink_("rewarded finished " + std::to_string(amount) + " " + name);
    }
    void onRewardedVideoClosed(bool finished) override {
        sink_(std::string("rewarded closed ") + (finished ? "true" : "false"));
    }
    void onRewardedVideoExpired() override { sink_("rewarded expired"); }
    void onRewardedVideoClicked() override { sink_("rewarded clicked"); }

private:
    static std::string Loaded(const char* kind, bool precache) {
        return std::string(kind) + (precache ? " loaded precache" : " loaded");
    }

    std::function<void(std::string)> sink_;
};

// Keeps the lines and the thread each arrived on; read it after the network's WaitIdle.
class AdEventRecorder {
public:
    // The lambda holds the recorder's address. It is created before the mutex and the lists below,
    // which is fine because nothing calls it until ListenTo has registered the listener.
    AdEventListener listener{[this](std::string line) { Record(std::move(line)); }};

    // The lines since the last call.
    std::vector<std::string> Take() {
        std::lock_guard lock(mutex_);
        // Hands the lines out and leaves an empty list in one step under the lock, so no line is
        // lost or returned twice. The threads are kept.
        return std::exchange(lines_, {});
    }

    // Covers the recorder's whole life, also lines already taken. It returns a copy, since the
    // list may grow once the lock is released.
    std::vector<std::thread::id> Threads() const {
        std::lock_guard lock(mutex_);
        return threads_;
    }

private:
    void Record(std::string line) {
        // One lock around both additions keeps line and thread in the same order.
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
        threads_.push_back(std::this_thread::get_id());
    }

    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::vector<std::thread::id> threads_;
};

}  // namespace engine::tests
