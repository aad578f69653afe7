#include "content/RewardWindows.h"

#include <functional>
#include <string>

#include "content/UiObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/city/BonusType.h"
#include "game/ui/hud/UIIngameController.h"
#include "game/ui/windows/UIIngameOpenLootbox.h"
#include "game/ui/windows/UIIngameRevive.h"
#include "game/ui/windows/UINoVideo.h"

namespace Marnivo {

namespace {

constexpr BonusType kRewardRows[] = {BonusType::Radiation, BonusType::Rage, BonusType::Firebreath,
                                     BonusType::Heart, BonusType::Revive};

engine::Text* Label(const char* name, engine::GameObject* parent, const std::string& text = "") {
    auto* label = UiObject(name, parent)->AddComponent<engine::Text>();
    label->text = text;
    return label;
}

template <class Window>
Window* HiddenWindow(const char* name, engine::GameObject* canvas) {
    engine::GameObject* object = UiObject(name, canvas);
    object->SetActive(false);
    return object->AddComponent<Window>();
}

// A button of `window` that clicks and then does `action` on it, while the window exists.
template <class Window>
engine::Button* WindowButton(const char* name, engine::GameObject* parent, Window* window,
                             std::function<void(Window&)> action) {
    auto* button = UiObject(name, parent)->AddComponent<engine::Button>();
    button->onClick.Bind([target = engine::Ref<Window>(window), action = std::move(action)] {
        if (Window* shown = target.get()) {
            shown->OnClick();
            action(*shown);
        }
    });
    return button;
}

UIWindowWatchReward* FirebreathOffer(engine::GameObject* canvas) {
    auto* window = HiddenWindow<UIWindowWatchReward>("WindowWatchAD", canvas);
    window->askUI = UiObject("Ask", window->gameObject());
    Label("Offer", window->askUI.get(), "Watch a video for a fire breath");
    WindowButton<UIWindowWatchReward>("WatchButton", window->askUI.get(), window,
                                      &UIWindowWatchReward::OnWatchClick);
    WindowButton<UIWindowWatchReward>("CloseButton", window->askUI.get(), window,
                                      &UIWindowWatchReward::OnContinue);
    window->continueUI = UiObject("Continue", window->gameObject());
    WindowButton<UIWindowWatchReward>("ContinueButton", window->continueUI.get(), window,
                                      &UIWindowWatchReward::OnContinue);
    return window;
}

UIIngameRevive* ReviveOffer(engine::GameObject* canvas) {
    auto* window = HiddenWindow<UIIngameRevive>("WindowRevive", canvas);
    engine::GameObject* ask = UiObject("Ask", window->gameObject());
    window->askUI = ask;
    window->timerText = Label("TimerText", ask, "5");
    window->continueButton =
        WindowButton<UIIngameRevive>("ReviveButton", ask, window, &UIIngameRevive::OnReviveClick);
    window->revivesRemainingText = Label("RevivesRemaining", window->continueButton->gameObject(), "0");
    window->rewardedButton =
        WindowButton<UIIngameRevive>("VideoButton", ask, window, &UIIngameRevive::OnRewardedClick);
    window->loadingAdsText = Label("LoadingAds", ask, "Loading video...");
    WindowButton<UIIngameRevive>("CloseButton", ask, window, &UIIngameRevive::OnClose);
    window->continueUI = UiObject("Continue", window->gameObject());
    WindowButton<UIIngameRevive>("ContinueButton", window->continueUI.get(), window,
                                 &UIIngameRevive::OnContinue);
    return window;
}

UINoVideo* NoVideoNotice(engine::GameObject* canvas) {
    auto* window = HiddenWindow<UINoVideo>("WindowNoVideo", canvas);
    Label("Notice", window->gameObject(), "No video available right now");
    WindowButton<UINoVideo>("CloseButton", window->gameObject(), window, &UINoVideo::Hide);
    return window;
}

UIIngameOpenLootbox* LootboxOpening(engine::GameObject* canvas) {
    auto* window = HiddenWindow<UIIngameOpenLootbox>("WindowLootbox", canvas);
    engine::GameObject* ask = UiObject("Ask", window->gameObject());
    window->askUI = ask;
    engine::GameObject* rows = UiObject("Rewards", ask);
    for (BonusType type : kRewardRows) {
        engine::GameObject* row = UiObject(ToString(type), rows);
        Label("Count", row, "0");
        LootboxUIEntity& entry = window->rewardUI.emplace_back();
        entry.bonusType = type;
        entry.ui = row;
    }
    window->askWatchUI = UiObject("Watch", ask);
    WindowButton<UIIngameOpenLootbox>("WatchButton", window->askWatchUI.get(), window,
                                      &UIIngameOpenLootbox::OnRewardedClick);
    window->askCollectUI = UiObject("Collect", ask);
    WindowButton<UIIngameOpenLootbox>("CollectButton", window->askCollectUI.get(), window,
                                      &UIIngameOpenLootbox::OnCollect);
    WindowButton<UIIngameOpenLootbox>("CloseButton", ask, window, &UIIngameOpenLootbox::OnClose);
    window->continueUI = UiObject("Continue", window->gameObject());
    return window;
}

}  // namespace

void BuildRewardWindows(UIIngameController* hud, engine::GameObject* canvas) {
    hud->windowWatchAD = FirebreathOffer(canvas);
    hud->uiRevive = ReviveOffer(canvas);
    hud->windowNoVideo = NoVideoNotice(canvas);
    UIIngameOpenLootbox* lootboxUI = LootboxOpening(canvas);
    hud->lootboxUI = lootboxUI;
    // The button waits, hidden, for a picked-up chest; a tap opens the box's window in its place.
    if (engine::Button* button = hud->lootboxButton.get()) {
        button->gameObject()->SetActive(false);
        button->onClick.Bind([self = engine::Ref<engine::Button>(button),
                              window = engine::Ref<UIIngameOpenLootbox>(lootboxUI)] {
            if (!self || !window) return;
            window->OnClick();
            window->Show();
            self->gameObject()->SetActive(false);
        });
    }
}

}  // namespace Marnivo
