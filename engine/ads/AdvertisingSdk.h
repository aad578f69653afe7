#pragma once

#include <string>

namespace engine {

// Ad kinds are bit flags and may be combined (kAdInterstitialAndRewarded, kAdAll).
constexpr int kAdInterstitial = 3;
constexpr int kAdBanner = 4;
constexpr int kAdBannerView = 64;
constexpr int kAdRewardedVideo = 128;
constexpr int kAdInterstitialAndRewarded = kAdInterstitial | kAdRewardedVideo;  // 131
constexpr int kAdAll = kAdInterstitial | kAdBannerView | kAdRewardedVideo;      // 195

// Banner view placement.
constexpr int kAdBannerBottom = 8;
constexpr int kAdBannerHorizontalCenter = -2;

enum class AdLogLevel { None, Debug, Verbose };

// Listener callbacks may arrive on any thread; a listener hands them to the main thread itself.
// "precache" marks a cheap fallback ad loaded while no regular one was available.
class BannerListener {
public:
    virtual ~BannerListener() = default;
    virtual void onBannerLoaded(bool precache) = 0;
    virtual void onBannerFailedToLoad() = 0;
    virtual void onBannerShown() = 0;
    virtual void onBannerClicked() = 0;
    virtual void onBannerExpired() = 0;
};

class InterstitialListener {
public:
    virtual ~InterstitialListener() = default;
    virtual void onInterstitialLoaded(bool isPrecache) = 0;
    virtual void onInterstitialFailedToLoad() = 0;
    virtual void onInterstitialShown() = 0;
    virtual void onInterstitialClosed() = 0;
    virtual void onInterstitialClicked() = 0;
    virtual void onInterstitialExpired() = 0;
};

class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;
    virtual void onRewardedVideoLoaded(bool isPrecache) = 0;
    virtual void onRewardedVideoFailedToLoad() = 0;
    virtual void onRewardedVideoShown() = 0;
    virtual void onRewardedVideoFinished(double amount, std::string name) = 0;
    virtual void onRewardedVideoClosed(bool finished) = 0;
    virtual void onRewardedVideoExpired() = 0;
    virtual void onRewardedVideoClicked() = 0;
};

// The advertising network as the game sees it. Configure first, then Initialize; loads and shows are
// asked per kind. Listeners are not owned and must outlive the callbacks handed to them.
class AdvertisingSdk {
public:
    virtual ~AdvertisingSdk() = default;

    virtual void SetLogLevel(AdLogLevel level) = 0;
    virtual void SetTesting(bool testing) = 0;
    virtual void SetBannerListener(BannerListener* listener) = 0;
    virtual void SetInterstitialListener(InterstitialListener* listener) = 0;
    virtual void SetRewardedVideoListener(RewardedVideoListener* listener) = 0;
    virtual void SetLocationPermissionCheck(bool enabled) = 0;
    virtual void SetStoragePermissionCheck(bool enabled) = 0;
    virtual void SetMuteVideosIfCallsMuted(bool mute) = 0;
    virtual void SetSmartBanners(bool enabled) = 0;
    virtual void SetBannerAnimation(bool enabled) = 0;
    virtual void SetTabletBanners(bool enabled) = 0;
    virtual void SetBannerBackground(bool enabled) = 0;
    virtual void SetChildDirectedTreatment(bool enabled) = 0;
    // With auto cache on, a kind is loaded at Initialize and again after each show.
    virtual void SetAutoCache(int kinds, bool enabled) = 0;

    virtual void Initialize(const std::string& appKey, int kinds) = 0;
    virtual void Cache(int kinds) = 0;
    virtual bool IsLoaded(int kind) const = 0;
    // False when nothing of that kind can be shown now; then no callback follows.
    virtual bool Show(int kind) = 0;
    virtual bool ShowBannerView(int yPosition, int xPosition, const std::string& placement) = 0;
    virtual void Hide(int kind) = 0;
};

}  // namespace engine
