/*
 * Chooses the start-up route and loads a scene behind a progress screen. If levelToLoad is empty,
 * Start goes to the menu or takes the current level's name; a name set beforehand is loaded
 * directly. BackgroundLoad then checks the asynchronous load once a frame, and ShowProgress turns
 * its progress into bar, icon and glow positions.
 */
#include "game/core/LevelLoader.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/platform/CustomEvent.h"
#include "game/core/LevelDataClass.h"
#include "game/core/LevelManager.h"
#include "game/core/PersistentDataManager.h"
#include "game/services/AdManager.h"

namespace Marnivo {

std::string LevelLoader::levelToLoad;

namespace {
engine::StaticReset reset([] { LevelLoader::levelToLoad.clear(); });
}  // namespace

void LevelLoader::Start() {
    if (progressBar) progressBar->SetValue(0);
    LevelManager* levels = LevelManager::Instance();
    if (levelToLoad.empty()) {
        PersistentDataManager* record = PersistentDataManager::Instance();
        const auto unlocked = record ? std::count_if(record->levelData.begin(), record->levelData.end(),
                                                     [](const PersistentLevelData& l) { return l.unlocked; })
                                     : 0;
        // One unlocked level, or no save record, counts as a new player and falls through to the
        // level load.
        if (unlocked > 1) {
            if (levels) levels->LoadMenu();
            return;
        }
        // The name stays in the static, so a later loading screen skips this branch until the
        // static is emptied.
        levelToLoad = levels ? levels->GetCurrentLevel().name : "";
        engine::CustomEvent("level0_start", {{"mode", std::string(ToString(LevelDataClass::levelMode))}});
        engine::CustomEvent(LevelDataClass::levelMode == LevelModeEnum::free ? "freemode" : "timedmode");
    }
    if (AdManager* ads = AdManager::Instance()) ads->HideBanner();
    StartCoroutine(BackgroundLoad());
}

float LevelLoader::BarValue(float progress) {
    // Progress 0.45 gives 0.5 and 0.9 already gives a full bar; values below 0 give 0.
    return progress <= 0.9f ? std::clamp(progress / 0.9f, 0.0f, 1.0f) : 1.0f;
}

void LevelLoader::ShowProgress(float progress) {
    const float bar = BarValue(progress);
    if (progressBar) progressBar->SetValue(bar);
    if (progress > 0.9f && loadingText) loadingText->text = "Starting...";
    if (vorgi) {
        engine::Transform* icon = vorgi->transform();
        engine::Vector3 position = icon->localPosition();
        // Runs from -48 on an empty bar to 24 on a full one, with -12 at half.
        position.y = bar * 72 - 48;
        icon->SetLocalPosition(position);
    }
    if (vorgiGlow) {
        engine::Transform* glow = vorgiGlow->transform();
        engine::Vector3 position = glow->localPosition();
        // Runs from -504 to 504 and crosses 0 at half.
        position.x = bar * 1008 - 504;
        glow->SetLocalPosition(position);
    }
}

engine::Coroutine LevelLoader::BackgroundLoad() {
    engine::NextFrame frame;
    // Lets one frame pass with this screen up before the load begins.
    co_await frame;
    // Restores normal speed before the new scene comes in, whatever scale the last one left.
    engine::Time::SetTimeScale(1);
    std::shared_ptr<engine::AsyncOperation> load =
        engine::Runtime::Current().scenes().LoadSceneAsync(levelToLoad);
    if (!load) co_return;  // unknown scene: the error is in the log
    while (!load->isDone()) {
        ShowProgress(load->progress());
        co_await frame;
    }
}

}  // namespace Marnivo
