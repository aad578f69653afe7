#pragma once

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "content/RewardWindows.h"
#include "engine/ads/AdvertisingSdk.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "game/monster/MonsterScene.h"
#include "game/services/AdManager.h"
#include "game/ui/windows/UIIngameOpenLootbox.h"
#include "game/ui/windows/UIIngameRevive.h"
#include "game/ui/windows/UINoVideo.h"
#include "support/QuickAds.h"

namespace reward_test {

// The monster with its HUD and the content's watch-a-video windows, on a root object whose
// advertising manager has a key, so that the simulated network serves videos.
struct RewardScene : testing_support::MonsterScene {
    static constexpr double kVideoLength = 2;

    explicit RewardScene(engine::SimulatedAdSettings ads = testing_support::QuickAds(
                             engine::AdViewerBehaviour::WatchToEnd, 1.0, kVideoLength))
        : MonsterScene(1, std::move(ads)) {
        world.runtime.settings().SetString("ad_app_key", "0123456789abcdef0123456789abcdef0123456789abcdef");
        for (const char* sound : {"ClockTick", "Click", "CoinCollected"})
            data.sounds.push_back(testing_support::ShortSound(sound));
        MakeRoot();
        Build();
        hud->lootboxButton =
            engine::GameObject::Create("LootboxButton", hud->gameObject())->AddComponent<engine::Button>();
        Marnivo::BuildRewardWindows(hud, hud->gameObject());
        watchVideo = hud->windowWatchAD.get();
        revive = hud->uiRevive.get();
        noVideo = hud->windowNoVideo.get();
        lootboxWindow = hud->lootboxUI.get();
        // The advertising manager initialises the network after a second.
        Run(1.1);
    }

    bool VideoLoaded() const { return Marnivo::AdManager::Instance()->IsRewardedVideoLoaded(); }
    // Asks the network for a video and waits until it is there.
    void LoadVideo() {
        world.runtime.adNetwork().Cache(engine::kAdRewardedVideo);
        ASSERT_TRUE(RunUntil([this] { return VideoLoaded(); }, 1.0));
    }

    // The save record as the file holds it.
    nlohmann::json Saved() const {
        std::ifstream in(world.dataFolder / "state.json");
        return nlohmann::json::parse(in, nullptr, false);
    }

    int Events(const std::string& name) const { return world.analytics->Count(name); }

    Marnivo::UINoVideo* noVideo = nullptr;
    Marnivo::UIIngameOpenLootbox* lootboxWindow = nullptr;
};

}  // namespace reward_test
