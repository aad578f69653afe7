/*
 * Builds the four reward windows on the canvas and stores each in the HUD controller, which is how
 * the rest of the level reaches them. The builders share WindowButton, Line and Panel, and fill in
 * the fields through which a window finds its own parts. The windows start switched off; the
 * lootbox window is also bound to the HUD's lootbox button, if there is one.
 */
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

// One row is made for each type, from left to right in this order. A sixth row would no longer fit
// the 1000-wide strip in LootboxOpening.
constexpr BonusType kRewardRows[] = {BonusType::Radiation, BonusType::Rage, BonusType::Firebreath,
                                     BonusType::Heart, BonusType::Revive};

// A captioned button of `window` at (x, y) that clicks and then does `action` on it, while the window exists.
template <class Window>
engine::Button* WindowButton(const char* name, engine::GameObject* parent, const std::string& caption,
                             Window* window, std::function<void(Window&)> action, float x, float y) {
    // The window is held by Ref and looked up again after the click sound, so the action never
    // gets a dead pointer. Callers spell out the Window type because it can't be deduced from a
    // member function passed as a std::function.
    const engine::Ref<Window> target(window);
    engine::Button* button =
        UiWindowButton(name, parent, caption, target, [target, action = std::move(action)] {
            if (Window* shown = target.get()) action(*shown);
        });
    PlaceUi(button->gameObject(), x, y, 300, 100);
    return button;
}

// Where a window's question or notice stands, and its panels over the whole window.
engine::Text* Line(const char* name, engine::GameObject* parent, const std::string& text, float y = 150) {
    engine::Text* line = UiText(name, parent, text);
    PlaceUi(line->gameObject(), 0, y, 900, 80);
    return line;
}

// Panels are stretched but left switched on; which of a window's panels shows is not settled by
// these builders.
engine::GameObject* Panel(const char* name, engine::GameObject* window) {
    engine::GameObject* panel = UiObject(name, window);
    StretchUi(panel);
    return panel;
}

// Declining and continuing after the video both run OnContinue, so that method has to serve either
// panel.
UIWindowWatchReward* FirebreathOffer(engine::GameObject* canvas) {
    auto* window = UiBackedWindow<UIWindowWatchReward>("WindowWatchAD", canvas);
    window->askUI = Panel("Ask", window->gameObject());
    Line("Offer", window->askUI.get(), "Watch a video for a fire breath");
    WindowButton<UIWindowWatchReward>("WatchButton", window->askUI.get(), "Watch", window,
                                      &UIWindowWatchReward::OnWatchClick, -200, -100);
    WindowButton<UIWindowWatchReward>("CloseButton", window->askUI.get(), "No thanks", window,
                                      &UIWindowWatchReward::OnContinue, 200, -100);
    window->continueUI = Panel("Continue", window->gameObject());
    WindowButton<UIWindowWatchReward>("ContinueButton", window->continueUI.get(), "Continue", window,
                                      &UIWindowWatchReward::OnContinue, 0, -250);
    return window;
}

UIIngameRevive* ReviveOffer(engine::GameObject* canvas) {
    auto* window = UiBackedWindow<UIIngameRevive>("WindowRevive", canvas);
    engine::GameObject* ask = Panel("Ask", window->gameObject());
    window->askUI = ask;
    window->timerText = Line("TimerText", ask, "5", 250);
    // The field named continueButton holds the revive button. The button on the Continue panel is
    // a different one and isn't stored.
    window->continueButton = WindowButton<UIIngameRevive>("ReviveButton", ask, "Revive", window,
                                                          &UIIngameRevive::OnReviveClick, -350, -50);
    // Parented to the revive button, so the count moves and hides with it; the button must
    // therefore be made first.
    window->revivesRemainingText = UiText("RevivesRemaining", window->continueButton->gameObject(), "0");
    PlaceUi(window->revivesRemainingText->gameObject(), 0, -70, 200, 40);
    // Three buttons 300 wide at -350, 0 and 350 leave gaps of 50. This one is stored in the
    // window, as is the loading line, so that both can be changed while the offer is up.
    window->rewardedButton = WindowButton<UIIngameRevive>("VideoButton", ask, "Watch video", window,
                                                          &UIIngameRevive::OnRewardedClick, 0, -50);
    window->loadingAdsText = Line("LoadingAds", ask, "Loading video...", 80);
    WindowButton<UIIngameRevive>("CloseButton", ask, "No thanks", window, &UIIngameRevive::OnClose, 350, -50);
    window->continueUI = Panel("Continue", window->gameObject());
    WindowButton<UIIngameRevive>("ContinueButton", window->continueUI.get(), "Continue", window,
                                 &UIIngameRevive::OnContinue, 0, -250);
    return window;
}

UINoVideo* NoVideoNotice(engine::GameObject* canvas) {
    auto* window = UiBackedWindow<UINoVideo>("WindowNoVideo", canvas);
    Line("Notice", window->gameObject(), "No video available right now");
    WindowButton<UINoVideo>("CloseButton", window->gameObject(), "Close", window, &UINoVideo::Hide, 0, -100);
    return window;
}

UIIngameOpenLootbox* LootboxOpening(engine::GameObject* canvas) {
    auto* window = UiBackedWindow<UIIngameOpenLootbox>("WindowLootbox", canvas);
    engine::GameObject* ask = Panel("Ask", window->gameObject());
    window->askUI = ask;
    engine::GameObject* rows = UiObject("Rewards", ask);
    PlaceUi(rows, 0, 150, 1000, 200);
    // Five rows 180 wide, 200 apart, stand at -400, -200, 0, 200 and 400, so they span -490 to 490
    // inside the strip.
    float x = -400;
    for (BonusType type : kRewardRows) {
        engine::GameObject* row = UiObject(ToString(type), rows);
        PlaceUi(row, x, 0, 180, 180);
        x += 200;
        PlaceUi(UiText("Count", row, "0")->gameObject(), 0, -60, 160, 50);
        // The entry pairs a bonus type with its row, and the row's number is the "Count" child.
        // The reference holds just until the next emplace_back, which may move the entries, so it
        // is filled at once.
        LootboxUIEntity& entry = window->rewardUI.emplace_back();
        entry.bonusType = type;
        entry.ui = row;
    }
    window->askWatchUI = Panel("Watch", ask);
    WindowButton<UIIngameOpenLootbox>("WatchButton", window->askWatchUI.get(), "Open with a video", window,
                                      &UIIngameOpenLootbox::OnRewardedClick, -200, -150);
    // Collect stands exactly where the watch button does, on a panel of its own, so one can take
    // the other's place by switching panels. Close lies on the shared ask panel and stays through
    // that switch.
    window->askCollectUI = Panel("Collect", ask);
    WindowButton<UIIngameOpenLootbox>("CollectButton", window->askCollectUI.get(), "Collect", window,
                                      &UIIngameOpenLootbox::OnCollect, -200, -150);
    WindowButton<UIIngameOpenLootbox>("CloseButton", ask, "Close", window, &UIIngameOpenLootbox::OnClose, 200,
                                      -150);
    window->continueUI = Panel("Continue", window->gameObject());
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
            // Both are checked before anything happens, so a tap can't hide the button without a
            // window to show for it.
            if (!self || !window) return;
            window->OnClick();
            window->Show();
            self->gameObject()->SetActive(false);
        });
    }
}

}  // namespace Marnivo
