/*
 * Shows the end window with the win or lose frame, judged by the enemy counts, and carries out the
 * ways out of the level. Each way out goes through OnLevelFinish first, which saves the record and
 * may show an interstitial, and then asks the level manager for the next scene.
 */
#include "game/ui/windows/UIIngameEnd.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/core/LevelDataClass.h"
#include "game/core/LevelManager.h"
#include "game/core/PersistentDataManager.h"
#include "game/services/AdManager.h"
#include "game/services/SoundManager.h"

namespace Marnivo {

void UIIngameEnd::OnInit() {
    ShowResult();
    skipInterstitialOnce = false;
}

void UIIngameEnd::ShowResult() {
    Show();
    // A level with 0 enemies counts as won, since 0 is not below 0.
    if (LevelDataClass::enemiesDestroyed < LevelDataClass::enemiesCount) {
        isWin = false;
        // Just the frame that does not apply is switched off; the other keeps the state it had.
        if (frameWin) frameWin->SetActive(false);
        return;
    }
    isWin = true;
    if (frameLose) frameLose->SetActive(false);
    if (SoundManager* sounds = SoundManager::Instance()) sounds->Play("Monster_Rage");
}

void UIIngameEnd::LevelRestart() {
    OnLevelFinish(isWin);
    if (LevelManager* levels = LevelManager::Instance()) levels->LoadLevel(levels->currentLevel);
}

void UIIngameEnd::LevelEnd() {
    OnLevelFinish(isWin);
    if (LevelManager* levels = LevelManager::Instance()) levels->LoadMenu();
}

void UIIngameEnd::OnContinue() {
    OnLevelFinish(isWin);
    if (LevelManager* levels = LevelManager::Instance()) levels->LoadNextLevel();
}

void UIIngameEnd::OnLevelFinish(bool hasWon) {
    if (PersistentDataManager* record = PersistentDataManager::Instance()) record->Save();
    // The flag is spent by one exit: the draw is skipped and the next exit draws again.
    if (skipInterstitialOnce) {
        engine::Debug::Log("Interstitial skipped");
        skipInterstitialOnce = false;
        return;
    }
    const float draw = engine::Random::value();
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    const float chance = hasWon ? ads->interstitialOnLevelWon : ads->interstitialOnLevelLost;
    // With a chance of 0.5, a draw of 0.2 shows the ad and a draw of 0.5 does not.
    if (draw < chance) {
        engine::Debug::Log("Show Interstitial");
        ads->ShowInterstitial();
    }
}

}  // namespace Marnivo
