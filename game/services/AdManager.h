#pragma once

#include <functional>
#include <string>

#include "engine/ads/AdvertisingSdk.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class MainThreadQueue;
}

namespace Marnivo {

// The game's only way to the advertising SDK: sets it up shortly after launch, shows banners,
// interstitials and rewarded videos, pauses the game while a full-screen ad is up and republishes the
// end of a rewarded video to the reward windows. Lives on the persistent root object.
//
// The SDK calls the listener methods on a thread of its own; each only hands a job to the main
// thread, where the handler runs (and the events are raised) between frames. Once set up it stays the
// SDK's listener for the rest of the run (the runtime stops the network before the root object goes).
// Without a usable application key the game runs without advertisements.
class AdManager : public engine::Behaviour,
                  public engine::BannerListener,
                  public engine::InterstitialListener,
                  public engine::RewardedVideoListener {
public:
    float interstitialOnLevelLost = 0.75f;
    float interstitialOnLevelWon = 1.0f;

    // Raised on the main thread when a rewarded video closes, with whether it was watched to the end.
    static engine::Event<bool> onRewardedVideoClosedCallback;
    // Raised on the main thread when a rewarded video was watched to the end.
    static engine::Event<> onRewardedVideoFinishedCallback;

    // Where the deployment's application key comes from: the environment, else the stored settings.
    static constexpr const char* kAppKeyVariable = "VORGAN_AD_APP_KEY";
    static constexpr const char* kAppKeySetting = "ad_app_key";

    static AdManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    void ShowBanner();
    void HideBanner();
    void ShowInterstitial();
    void ShowRewardedVideo();
    bool IsRewardedVideoLoaded() const;

    // SDK callbacks: any thread.
    void onBannerLoaded(bool precache) override;
    void onBannerFailedToLoad() override;
    void onBannerShown() override;
    void onBannerClicked() override;
    void onBannerExpired() override;

    void onInterstitialLoaded(bool isPrecache) override;
    void onInterstitialFailedToLoad() override;
    void onInterstitialShown() override;
    void onInterstitialClosed() override;
    void onInterstitialClicked() override;
    void onInterstitialExpired() override;

    void onRewardedVideoLoaded(bool isPrecache) override;
    void onRewardedVideoFailedToLoad() override;
    void onRewardedVideoShown() override;
    void onRewardedVideoFinished(double amount, std::string name) override;
    void onRewardedVideoClosed(bool isFinished) override;
    void onRewardedVideoExpired() override;
    void onRewardedVideoClicked() override;

private:
    static std::string ConfiguredAppKey();
    engine::Coroutine SetUp();
    void Configure();
    void ShowWhenLoaded(int kind, engine::CoroutineId& pendingShow);
    engine::Coroutine ShowOnceLoaded(int kind);
    void PauseOnVideo(bool isPause);

    // Any thread: runs `handler` on the main thread, if this manager still exists by then.
    void OnMainThread(std::function<void(AdManager&)> handler);
    void LogOnMainThread(const char* line);

    const std::string appKey = ConfiguredAppKey();  // never shown or logged
    bool adsOn = false;  // a well-formed key was found when this manager took its slot
    bool prevPauseState = false;
    bool listening = false;  // set as the network's listener
    engine::CoroutineId pendingInterstitial;
    engine::CoroutineId pendingRewardedVideo;
    // Set on the main thread before the SDK knows this listener; only read by the callbacks.
    engine::MainThreadQueue* mainThread = nullptr;
    engine::Ref<AdManager> self;
};

}  // namespace Marnivo
