/*
 * Plays the part of someone who accepts video offers: in each Update it looks at the HUD's
 * windows, decides on the revive offer and then moves the lootbox windows on by at most one tap.
 * The windows keep their own state; the bot's flags only remember what it has seen or tapped, so
 * that an offer or a pickup lasting many frames is handled once. Its results are read through
 * revived() and lootboxes().
 */
#include "app/RewardBot.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/city/LootboxSpawner.h"
#include "game/core/PersistentDataManager.h"
#include "game/monster/PlayerColliderScript.h"
#include "game/services/AdManager.h"
#include "game/ui/hud/UIIngameController.h"
#include "game/ui/windows/UIIngameOpenLootbox.h"
#include "game/ui/windows/UIIngameRevive.h"
#include "game/ui/windows/UINoVideo.h"

namespace vorgan {

namespace {

bool Shown(const engine::GameObject* object) {
    return object && object->activeInHierarchy();
}

// Taps the first button under `object`; a hidden or inactive button takes no tap.
void Tap(const engine::Ref<engine::GameObject>& object) {
    if (engine::Button* button = object ? object->GetComponentInChildren<engine::Button>() : nullptr)
        button->Click();
}

bool VideoReady() {
    Marnivo::AdManager* ads = Marnivo::AdManager::Instance();
    return ads && ads->IsRewardedVideoLoaded();
}

}  // namespace

// The HUD is looked up once; if the monster has none at this point, Update does nothing from then
// on.
void RewardBot::Start() {
    auto* monster = GetComponent<Marnivo::PlayerColliderScript>();
    hud = monster ? monster->uiController : nullptr;
}

void RewardBot::Update() {
    if (!hud) return;
    DecideRevive();
    OpenLootbox();
}

// Makes one choice in the bot's lifetime, as reviveChoice is never cleared. While neither button
// can be tapped it stays empty and the next frame tries again.
void RewardBot::DecideRevive() {
    Marnivo::UIIngameRevive* offer = hud->uiRevive.get();
    if (!offer) return;
    if (!offer->IsActive()) {
        // The offer is over: the monster stands again, or the level ends.
        if (reviveOffered && !reviveChoice.empty() && revivedBy == "no") {
            // A tap alone proves nothing: a video chosen while hit points stay at 0 still reports
            // "no".
            auto* monster = GetComponent<Marnivo::PlayerColliderScript>();
            if (monster && monster->hp() > 0) revivedBy = reviveChoice;
        }
        return;
    }
    reviveOffered = true;
    if (!reviveChoice.empty() || !policy.revive) return;
    Marnivo::PersistentDataManager* record = Marnivo::PersistentDataManager::Instance();
    engine::Button* free = offer->continueButton.get();
    engine::Button* video = offer->rewardedButton.get();
    if (record && record->reviveCount > 0 && free && Shown(free->gameObject())) {
        reviveChoice = "free";
        free->Click();
    } else if (video && video->interactable && Shown(video->gameObject())) {
        reviveChoice = "video";
        video->Click();
    }
}

void RewardBot::OpenLootbox() {
    Marnivo::UIIngameOpenLootbox* window = hud->lootboxUI.get();
    engine::Button* button = hud->lootboxButton.get();
    const bool buttonShown = button && Shown(button->gameObject());
    // Counts the frame in which the button appears, so a button shown for 100 frames is one
    // pickup.
    if (buttonShown && !buttonWasShown && !(window && window->IsActive())) figures.picked += 1;
    // Updated before the early returns below, or a later frame would take the same button for a
    // new one.
    buttonWasShown = buttonShown;
    if (Marnivo::UINoVideo* notice = hud->windowNoVideo.get(); notice && notice->IsActive()) {
        Tap(notice->gameObject());
        return;
    }
    if (!window) return;
    if (!window->IsActive()) {
        // A closed window re-arms the video request for the next box.
        videoAsked = false;
        if (buttonShown && policy.openLootboxes && VideoReady()) button->Click();
        return;
    }
    if (Shown(window->askCollectUI.get())) {
        std::map<std::string, int> granted;
        // Grants of one type are summed: counts of 1 and 2 are stored as 3.
        for (const auto& grant : window->granted())
            granted[Marnivo::ToString(grant.bonusType)] += grant.count;
        figures.granted.push_back(granted);
        figures.opened += 1;
        Tap(window->askCollectUI);
        return;
    }
    if (!videoAsked) {
        videoAsked = true;
        Tap(window->askWatchUI);
    }
}

LootboxFigures RewardBot::lootboxes() const {
    LootboxFigures current = figures;
    if (Marnivo::LootboxSpawner* spawner = Marnivo::LootboxSpawner::instance.get())
        current.dropped = spawner->droppedCount();
    return current;
}

}  // namespace vorgan
