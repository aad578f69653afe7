/*
 * Runs the advertising SDK for the game: checks the application key, sets the SDK up in stages,
 * shows banners and full-screen ads on request, and relays the network's callbacks. Awake decides
 * once whether ads are on, and the show and hide requests do nothing but log when they are off.
 * Callbacks are posted to the main thread, where they log, pause or resume the game and raise the
 * two static events for rewarded videos. A full-screen request for an ad that is not loaded waits
 * a limited time for it.
 */
#include "game/services/AdManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "game/core/GameManager.h"
#include "game/core/SingleInstance.h"

namespace Marnivo {

engine::Event<bool> AdManager::onRewardedVideoClosedCallback;
engine::Event<> AdManager::onRewardedVideoFinishedCallback;

namespace {

engine::Ref<AdManager> instance;
// The instance and the events are static and outlive any one manager, so the reset drops the old
// instance and its subscribers together.
engine::StaticReset reset([] {
    instance = nullptr;
    AdManager::onRewardedVideoClosedCallback.Clear();
    AdManager::onRewardedVideoFinishedCallback.Clear();
});

constexpr size_t kAppKeyLength = 48;

// How long a show request waits for its ad to load. Long enough for a slow network, short enough
// that the ad still belongs to the moment the player asked for it rather than popping up in the
// middle of the next level. Real time, because the windows that ask hold the time scale at 0.
constexpr double kLoadPatienceSeconds = 10;

engine::AdvertisingSdk& Sdk() {
    return engine::Runtime::Current().ads();
}

// The match is exact: uppercase digits, spaces or a trailing line break make the key unusable.
bool WellFormed(const std::string& key) {
    return key.size() == kAppKeyLength && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// One error line when the key cannot be used; the line never holds the key.
bool UsableAppKey(const std::string& key) {
    if (key.empty()) {
        engine::Debug::LogError(
            fmt::format("AdManager: no advertising application key (environment variable {} or setting {}); "
                        "advertisements are off",
                        AdManager::kAppKeyVariable, AdManager::kAppKeySetting));
        return false;
    }
    if (!WellFormed(key)) {
        engine::Debug::LogError(fmt::format(
            "AdManager: the advertising application key is malformed ({} lowercase hexadecimal characters "
            "expected); advertisements are off",
            kAppKeyLength));
        return false;
    }
    return true;
}

}  // namespace

AdManager* AdManager::Instance() {
    return SingleInstanceOrError(instance, "AdManager");
}

std::string AdManager::ConfiguredAppKey() {
    const char* fromEnvironment = std::getenv(kAppKeyVariable);
    // A variable that is set but empty counts as missing, so the stored setting is used instead.
    if (fromEnvironment && *fromEnvironment) return fromEnvironment;
    return engine::Runtime::Current().settings().GetString(kAppKeySetting);
}

void AdManager::Awake() {
    // A duplicate stops here with mainThread still null and no set-up running, so it never becomes
    // the SDK's listener.
    if (!ClaimSingleInstance(instance, this, "AdManager")) return;
    self = this;
    mainThread = &engine::Runtime::Current().mainThread();
    adsOn = UsableAppKey(appKey);
    // Started even with ads off, because SetUp also logs the consent value before it stops.
    StartCoroutine(SetUp());
}

// The waits add up: configuration and initialization come after 1 second, rewarded videos start
// loading after 11 and interstitials after 31. Each kind is cached once by hand before automatic
// caching takes over.
engine::Coroutine AdManager::SetUp() {
    engine::WaitForSeconds beforeConfiguring(1);
    co_await beforeConfiguring;
    // Comes before Initialize, so the listeners and the options are in place when the SDK starts.
    if (adsOn) Configure();
    // Written by the consent screen; the SDK does not take it.
    const int32_t consent = engine::Runtime::Current().settings().GetInt("result_gdpr_sdk", 0);
    engine::Debug::Log("result_gdpr_sdk: " + std::to_string(consent));
    if (!adsOn) co_return;
    Sdk().Initialize(appKey, engine::kAdAll);

    engine::WaitForSeconds beforeRewardedVideos(10);
    co_await beforeRewardedVideos;
    Sdk().Cache(engine::kAdRewardedVideo);
    Sdk().SetAutoCache(engine::kAdRewardedVideo, true);

    engine::WaitForSeconds beforeInterstitials(20);
    co_await beforeInterstitials;
    Sdk().Cache(engine::kAdInterstitial);
    Sdk().SetAutoCache(engine::kAdInterstitial, true);
}

// The network holds this manager as its listener: let go, and let any callback already on its way
// arrive (it only posts a job, which then finds the manager gone) before the memory goes.
void AdManager::OnDestroy() {
    // Set only by Configure, so a duplicate, a manager without a usable key or one destroyed in
    // the first second leaves the SDK's listeners alone.
    if (!listening) return;
    engine::AdvertisingSdk& sdk = Sdk();
    sdk.SetBannerListener(nullptr);
    sdk.SetInterstitialListener(nullptr);
    sdk.SetRewardedVideoListener(nullptr);
    // Waiting comes after the listeners are cleared; in the other order a new callback could start
    // once the wait had ended.
    engine::Runtime::Current().adNetwork().WaitIdle();
}

void AdManager::Configure() {
    engine::AdvertisingSdk& sdk = Sdk();
    listening = true;
    sdk.SetLogLevel(engine::AdLogLevel::None);
    sdk.SetTesting(engine::Application::isDevelopmentBuild());
    sdk.SetBannerListener(this);
    sdk.SetInterstitialListener(this);
    sdk.SetRewardedVideoListener(this);
    sdk.SetLocationPermissionCheck(false);
    sdk.SetStoragePermissionCheck(false);
    sdk.SetMuteVideosIfCallsMuted(true);
    sdk.SetSmartBanners(true);
    sdk.SetBannerAnimation(false);
    sdk.SetTabletBanners(false);
    sdk.SetBannerBackground(false);
    sdk.SetChildDirectedTreatment(false);
    // Nothing full-screen loads before the set-up asks for it.
    sdk.SetAutoCache(engine::kAdInterstitialAndRewarded, false);
}

void AdManager::ShowBanner() {
    engine::Debug::Log("Banner: on");
    if (adsOn)
        Sdk().ShowBannerView(engine::kAdBannerBottom, engine::kAdBannerHorizontalCenter, "banner_view");
}

void AdManager::HideBanner() {
    engine::Debug::Log("Banner: off");
    if (adsOn) Sdk().Hide(engine::kAdBanner);
}

void AdManager::ShowInterstitial() {
    ShowWhenLoaded(engine::kAdInterstitial, pendingInterstitial);
}

void AdManager::ShowRewardedVideo() {
    ShowWhenLoaded(engine::kAdRewardedVideo, pendingRewardedVideo);
}

bool AdManager::IsRewardedVideoLoaded() const {
    // The flag is tested first, so with ads off the SDK is not asked at all.
    return adsOn && Sdk().IsLoaded(engine::kAdRewardedVideo);
}

// Shows an ad of this kind now, or loads it and shows it once ready. pendingShow is the caller's
// own slot, one for interstitials and one for rewarded videos, so a request of one kind does not
// cancel a waiting request of the other.
void AdManager::ShowWhenLoaded(int kind, engine::CoroutineId& pendingShow) {
    if (!adsOn) return;
    // A newer request replaces a waiting one, so that asking twice never shows two ads.
    StopCoroutine(pendingShow);
    pendingShow = {};
    if (Sdk().IsLoaded(kind)) {
        Sdk().Show(kind);
        return;
    }
    // Asked for explicitly, because automatic caching stays off until SetUp reaches this kind.
    Sdk().Cache(kind);
    pendingShow = StartCoroutine(ShowOnceLoaded(kind));
}

engine::Coroutine AdManager::ShowOnceLoaded(int kind) {
    // The deadline is fixed when the request starts: one made at 100 seconds is given up at 110.
    const double giveUpAt = engine::Time::unscaledTimeAsDouble() + kLoadPatienceSeconds;
    engine::WaitUntil loadedOrTooLate([kind, giveUpAt] {
        return Sdk().IsLoaded(kind) || engine::Time::unscaledTimeAsDouble() >= giveUpAt;
    });
    co_await loadedOrTooLate;
    // The wait also ends at the deadline, so the ad is checked again; if it is still not loaded,
    // the request ends without showing anything.
    if (Sdk().IsLoaded(kind)) Sdk().Show(kind);
}

void AdManager::PauseOnVideo(bool isPause) {
    GameManager* game = GameManager::gm.get();
    if (!game) return;
    if (isPause) {
        // Remembers the state from before the ad, so a game already paused by a window stays
        // paused when the ad closes. Resuming leaves the remembered value as it is, so a click
        // followed by a close restores the same state twice.
        prevPauseState = game->pauseMode;
        game->pauseMode = true;
    } else {
        game->pauseMode = prevPauseState;
    }
}

void AdManager::OnMainThread(std::function<void(AdManager&)> handler) {
    if (!mainThread) return;  // not the registered instance: the SDK never had it as listener
    // The job carries its own copy of self and resolves it only when it runs, so a manager
    // destroyed in the meantime is skipped. The handler gets the manager as an argument and should
    // use that rather than capture this.
    mainThread->Post([target = self, handler = std::move(handler)] {
        if (AdManager* manager = target.get()) handler(*manager);
    });
}

void AdManager::LogOnMainThread(const char* line) {
    // Only the pointer is captured, not the text, so the line must outlive the queued job; the
    // callers here pass string literals.
    OnMainThread([line](AdManager&) { engine::Debug::Log(line); });
}

void AdManager::onBannerLoaded(bool) {
    LogOnMainThread("banner loaded");
}

void AdManager::onBannerFailedToLoad() {
    LogOnMainThread("banner failed");
}

void AdManager::onBannerShown() {
    LogOnMainThread("banner opened");
}

void AdManager::onBannerClicked() {
    LogOnMainThread("banner clicked");
}

void AdManager::onBannerExpired() {
    LogOnMainThread("banner expired");
}

void AdManager::onInterstitialLoaded(bool) {
    LogOnMainThread("Interstitial loaded");
}

void AdManager::onInterstitialFailedToLoad() {
    LogOnMainThread("Interstitial failed");
}

void AdManager::onInterstitialShown() {
    OnMainThread([](AdManager& manager) {
        engine::Debug::Log("Interstitial opened");
        manager.PauseOnVideo(true);
    });
}

void AdManager::onInterstitialClosed() {
    OnMainThread([](AdManager& manager) {
        engine::Debug::Log("Interstitial closed");
        manager.PauseOnVideo(false);
    });
}

// The player left for the advertiser: the game must not stay paused behind the ad.
void AdManager::onInterstitialClicked() {
    OnMainThread([](AdManager& manager) {
        engine::Debug::Log("Interstitial clicked");
        manager.PauseOnVideo(false);
    });
}

void AdManager::onInterstitialExpired() {
    LogOnMainThread("AdvertisingSdk: the interstitial expired");
}

void AdManager::onRewardedVideoLoaded(bool) {
    LogOnMainThread("Rewarded Video loaded");
}

void AdManager::onRewardedVideoFailedToLoad() {
    LogOnMainThread("Rewarded Video failed to load");
}

void AdManager::onRewardedVideoShown() {
    OnMainThread([](AdManager& manager) {
        engine::Debug::Log("Rewarded Video shown");
        manager.PauseOnVideo(true);
    });
}

void AdManager::onRewardedVideoFinished(double amount, std::string name) {
    // The name is moved into the job because the parameter is gone by the time the job runs. The
    // pause is left alone here; it is lifted when the video closes.
    OnMainThread([amount, name = std::move(name)](AdManager&) {
        engine::Debug::Log(fmt::format("Rewarded Video finished, amount:{}, name:{}", amount, name));
        onRewardedVideoFinishedCallback.Invoke();
    });
}

void AdManager::onRewardedVideoClosed(bool isFinished) {
    OnMainThread([isFinished](AdManager& manager) {
        engine::Debug::Log(std::string("Rewarded Video closed, finished:") + (isFinished ? "True" : "False"));
        // The pause state is restored before the event is raised, so a subscriber that sets
        // pauseMode has the last word.
        manager.PauseOnVideo(false);
        onRewardedVideoClosedCallback.Invoke(isFinished);
    });
}

void AdManager::onRewardedVideoExpired() {
    LogOnMainThread("AdvertisingSdk: the rewarded video expired");
}

void AdManager::onRewardedVideoClicked() {
    LogOnMainThread("AdvertisingSdk: the rewarded video was clicked");
}

}  // namespace Marnivo
