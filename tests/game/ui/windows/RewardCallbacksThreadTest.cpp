#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "game/ui/windows/RewardScene.h"

using reward_test::RewardScene;

namespace {

// Network threads that keep reporting the same finished video, each report twice, a few hundred
// times each, spread over the frames of the main thread.
class LateReports {
public:
    explicit LateReports(Marnivo::AdManager& ads) {
        for (int thread = 0; thread < 4; ++thread) {
            threads.emplace_back([&ads] {
                for (int report = 0; report < 200; ++report) {
                    ads.onRewardedVideoFinished(1, "reward");
                    ads.onRewardedVideoFinished(1, "reward");
                    ads.onRewardedVideoClosed(true);
                    ads.onRewardedVideoClosed(true);
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                }
            });
        }
    }
    ~LateReports() {
        for (std::thread& thread : threads) thread.join();
    }
    LateReports(const LateReports&) = delete;
    LateReports& operator=(const LateReports&) = delete;

private:
    std::vector<std::thread> threads;
};

}  // namespace

// Run under ThreadSanitizer too: a window touched from a network thread is a data race.
TEST(RewardCallbacksThreadTest, ReportsFromOtherThreadsReachTheWindowsOnTheMainThreadAndPayOnce) {
    RewardScene scene;
    scene.record->firebreathCount = 0;
    const std::thread::id mainThread = std::this_thread::get_id();
    auto offMain = std::make_shared<std::atomic<int>>(0);
    const engine::Subscription watcher = Marnivo::AdManager::onRewardedVideoClosedCallback.Add(
        [offMain, mainThread](bool) { *offMain += std::this_thread::get_id() != mainThread; });
    Marnivo::AdManager& ads = *Marnivo::AdManager::Instance();

    scene.LoadVideo();
    scene.watchVideo->Show();
    scene.Run(RewardScene::kFrame);
    scene.watchVideo->OnWatchClick();
    {
        LateReports reports(ads);
        scene.Run(3.0);  // the network's own reports come in the middle
    }
    scene.Run(RewardScene::kFrame);
    EXPECT_FALSE(scene.watchVideo->IsActive());
    EXPECT_EQ(scene.record->firebreathCount, 1);
    EXPECT_EQ(scene.Saved()["firebreathCount"], 1);

    auto box = std::make_shared<Marnivo::Lootbox>();
    box->items = {{Marnivo::BonusType::Revive, 2, 2}};
    scene.lootboxWindow->lootbox = box;
    scene.LoadVideo();
    scene.lootboxWindow->Show();
    scene.Run(RewardScene::kFrame);
    scene.lootboxWindow->OnRewardedClick();
    {
        LateReports reports(ads);
        scene.Run(3.0);
        // The windows and their scene objects go while reports still arrive.
        engine::Destroy(scene.hud->gameObject());
        scene.Run(1.0);
    }
    scene.Run(RewardScene::kFrame);
    EXPECT_EQ(scene.record->reviveCount, 2);
    EXPECT_EQ(scene.record->firebreathCount, 1);
    EXPECT_EQ(*offMain, 0);
}
