/*
 * Builds the map screen's level selection: a grid of level buttons, the windows they open, and the
 * notices. The map screen component is the shared state, since builders store their windows in it
 * and later ones read them back. That is why the play and locked windows are made before the level
 * buttons, which copy references to both. Taps travel from a button through a lambda to the window
 * or widget that handles them, and the lambdas hold references instead of raw pointers.
 */
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "content/MenuMap.h"
#include "content/UiObject.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/hud/UIInfoLabel.h"
#include "game/ui/hud/UIMessage.h"
#include "game/ui/windows/UILevelButtonWidget.h"
#include "game/ui/windows/UIMapScreen.h"
#include "game/ui/windows/UIWindowLocked.h"
#include "game/ui/windows/UIWindowPlay.h"

namespace Marnivo {

namespace {

// Levels fill the grid row by row, and the button spacing in LevelButton is chosen to go with this
// number.
constexpr int kLevelColumns = 7;

// Four stars in a row, entry 0 on the left.
StarRow Stars(engine::GameObject* row) {
    StarRow stars;
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* star = UiImage(("Star" + std::to_string(i)).c_str(), row, "IcoStar");
        // The stars are centred at -45, -15, 15 and 45. At 28 wide they span -59 to 59, which just
        // fits the 120 of the row.
        PlaceUi(star, -45.0f + 30.0f * i, 0, 28, 28);
        stars.push_back(star);
    }
    return stars;
}

engine::GameObject* StarRowObject(const char* name, engine::GameObject* parent, float x, float y) {
    engine::GameObject* row = UiObject(name, parent);
    PlaceUi(row, x, y, 120, 30);
    return row;
}

// Builds the window that starts a level, with a star row for each of three difficulties, four
// start buttons, and lockers over all but the normal one.
UIWindowPlay* PlayWindow(MenuMap& map) {
    auto* window = UiBackedWindow<UIWindowPlay>("WindowPlay", map.windows);
    engine::GameObject* object = window->gameObject();
    const engine::Ref<UIWindowPlay> ref(window);
    window->mapscreen = map.screen;
    window->starsTier1 = Stars(StarRowObject("StarsNormal", object, -300, 200));
    // The hard rows are kept twice, as an object and as a list of stars, so a row can be handled
    // as a whole or star by star. The normal row is kept only as a list.
    engine::GameObject* hard1 = StarRowObject("StarsHM1", object, 0, 200);
    window->starsHM1 = hard1;
    window->starsTier2 = Stars(hard1);
    engine::GameObject* hard2 = StarRowObject("StarsHM2", object, 300, 200);
    window->starsHM2 = hard2;
    window->starsTier3 = Stars(hard2);

    // Each locker lies over its start button, after it, so that it takes the touches.
    auto modeButton = [&](const char* name, const char* caption, float x, std::function<void()> action) {
        engine::Button* button = UiWindowButton(name, object, caption, ref, std::move(action));
        PlaceUi(button->gameObject(), x, 0, 250, 100);
        return button;
    };
    auto locker = [&](const char* name, float x) {
        engine::GameObject* cover = UiImage(name, object, "IcoLock");
        PlaceUi(cover, x, 0, 250, 100);
        return cover;
    };
    modeButton("ButtonNormal", "Normal", -450, [ref] { ref->LevelStart(); });
    // The caption object is looked up by the name Text under the button. The lookup depends on
    // that child name, so the two must change together.
    window->hardmode1Text = modeButton("ButtonHard1", "Hard 1", -150, [ref] { ref->LevelStartHard1(); })
                                ->gameObject()
                                ->FindChild("Text");
    window->hardmode1Locker = locker("Hard1Locker", -150);
    window->hardmode2Text = modeButton("ButtonHard2", "Hard 2", 150, [ref] { ref->LevelStartHard2(); })
                                ->gameObject()
                                ->FindChild("Text");
    window->hardmode2Locker = locker("Hard2Locker", 150);
    modeButton("ButtonFree", "Free play", 450, [ref] { ref->LevelStartFree(); });
    engine::GameObject* freeplay = locker("FreeplayLocker", 450);
    window->freeplayLocker = freeplay;
    // The buy button is a child of the locker and fills it, so a tap on locked free play leads to
    // the purchase. Hiding the locker removes the buy button with it and uncovers the start
    // button.
    engine::Button* buy =
        UiWindowButton("ButtonBuyFreeplay", freeplay, "Buy free play", ref, [ref] { ref->UnlockPressed(); });
    StretchUi(buy->gameObject());
    window->freeplayPriceText = UiText("Price", buy->gameObject());
    PlaceUi(window->freeplayPriceText->gameObject(), 0, -30, 200, 30);

    PlaceUi(UiCloseButton(window, "Close")->gameObject(), 800, 450, 140, 80);
    return window;
}

// Builds the window for a closed level, with a line of text and an unlock button that carries the
// price. The window is told which level it concerns through Init, called from that level's lock.
UIWindowLocked* LockedWindow(MenuMap& map) {
    auto* window = UiBackedWindow<UIWindowLocked>("WindowLocked", map.windows);
    engine::GameObject* object = window->gameObject();
    const engine::Ref<UIWindowLocked> ref(window);
    window->mapscreen = map.screen;
    window->unlockText = UiText("UnlockText", object);
    PlaceUi(window->unlockText->gameObject(), 0, 150, 800, 60);
    engine::Button* unlock =
        UiWindowButton("ButtonUnlock", object, "Unlock", ref, [ref] { ref->UnlockPressed(); });
    PlaceUi(unlock->gameObject(), 0, 0, 300, 100);
    window->levelUnlockButtonText = UiText("Price", unlock->gameObject());
    PlaceUi(window->levelUnlockButtonText->gameObject(), 0, -30, 200, 30);
    PlaceUi(UiCloseButton(window, "Close")->gameObject(), 800, 450, 140, 80);
    return window;
}

// One level on the map: its play button with its number, star rows and marker, and the lock, which
// lies over the play button while the level is closed and opens the locked-level window.
void LevelButton(const MenuMap& map, int index) {
    // For index 9 the column is 2 and the row is 1, which puts the button at x = -750 + 500 = -250
    // and y = 200 - 300 = -100. Each further row lies 300 lower.
    const int column = index % kLevelColumns;
    const int row = index / kLevelColumns;
    engine::GameObject* object = UiObject(("Level" + std::to_string(index + 1)).c_str(), map.buttons);
    PlaceUi(object, -750.0f + 250.0f * column, 200.0f - 300.0f * row, 200, 220);
    auto* level = object->AddComponent<UILevelButtonWidget>();
    // The id counts from 1 while the index counts from 0, so index 9 is level 10.
    level->levelId = index + 1;
    // Both windows must already be stored in the screen, since their references are copied here
    // and not looked up at the tap.
    level->windowPlay = map.screen->windowPlay;
    level->windowLocked = map.screen->windowLocked;

    engine::Button* play = UiButton("ButtonPlay", object, "");
    StretchUi(play->gameObject());
    UiSprite(play->gameObject(), "LevelButtonLocked");
    level->btnPlay = play;
    // The button was made with an empty caption, and that same text object is reused for the level
    // number.
    level->textId = play->gameObject()->FindChild("Text")->GetComponent<engine::Text>();
    PlaceUi(level->textId->gameObject(), 0, 85, 180, 40);

    // The stars and the marker are children of the play button, so they are shown and hidden along
    // with it.
    engine::GameObject* stars = UiObject("Stars", play->gameObject());
    PlaceUi(stars, 0, -20, 180, 100);
    level->starsNormal = stars;
    level->starsTier1 = Stars(StarRowObject("Normal", stars, 0, 30));
    engine::GameObject* hard1 = StarRowObject("Hard1", stars, 0, 0);
    level->starsHM1 = hard1;
    level->starsTier2 = Stars(hard1);
    engine::GameObject* hard2 = StarRowObject("Hard2", stars, 0, -30);
    level->starsHM2 = hard2;
    level->starsTier3 = Stars(hard2);
    level->exclamationIcon = UiImage("Exclamation", play->gameObject(), "IcoExclamation");
    PlaceUi(level->exclamationIcon.get(), 80, 90, 40, 40);

    // Created after the play button and stretched over the same area, so it takes the touches
    // while it is active.
    engine::Button* lock = UiButton("Lock", object, "Locked");
    StretchUi(lock->gameObject());
    UiSprite(lock->gameObject(), "IcoLock");
    level->imgLock = lock->gameObject();
    level->starsEarnedText = UiText("StarsEarned", lock->gameObject());
    PlaceUi(level->starsEarnedText->gameObject(), -30, -60, 60, 30);
    level->starsNeededText = UiText("StarsNeeded", lock->gameObject());
    PlaceUi(level->starsNeededText->gameObject(), 30, -60, 60, 30);

    const engine::Ref<UILevelButtonWidget> ref(level);
    play->onClick.Bind([ref] {
        if (ref) ref->OnClick();
    });
    const engine::Ref<UIWindowLocked> locked = map.screen->windowLocked;
    // Captures the window and the index by value, because the map is only a reference parameter.
    // Init gets the zero-based index, not the level id used by the widget.
    lock->onClick.Bind([locked, index] {
        if (locked) locked->Init(index);
    });
}

// The info label, the message box with its way to the monster screen, and the rate-us prompt.
void Notices(const MenuMap& map) {
    UIMapScreen& screen = *map.screen;
    auto* info = UiBackedWindow<UIInfoLabel>("WindowInfo", map.windows);
    info->infoText = UiText("InfoText", info->gameObject());
    PlaceUi(info->infoText->gameObject(), 0, 100, 800, 60);
    const engine::Ref<UIInfoLabel> infoRef(info);
    // The info label and the message box each get their own OK button, both named ButtonClose. The
    // shared name is harmless to a lookup that starts from its own window.
    engine::Button* closeInfo = UiButton("ButtonClose", info->gameObject(), "OK");
    PlaceUi(closeInfo->gameObject(), 0, -100, 200, 80);
    closeInfo->onClick.Bind([infoRef] {
        if (infoRef) infoRef->Hide();
    });
    screen.windowInfo = info;

    auto* message = UiBackedWindow<UIMessage>("WindowMessage", map.windows);
    message->text = UiText("MessageText", message->gameObject());
    PlaceUi(message->text->gameObject(), 0, 100, 800, 60);
    const engine::Ref<UIMessage> messageRef(message);
    engine::Button* toMonsters = UiButton("ButtonMonsters", message->gameObject(), "Monsters");
    PlaceUi(toMonsters->gameObject(), -150, -100, 250, 80);
    toMonsters->onClick.Bind([messageRef] {
        if (messageRef) messageRef->ShowNewMonster();
    });
    engine::Button* closeMessage = UiButton("ButtonClose", message->gameObject(), "OK");
    PlaceUi(closeMessage->gameObject(), 150, -100, 250, 80);
    // The message is closed by switching its object off, so the reference is to the object and not
    // to the component, unlike the info label with its own Hide.
    const engine::Ref<engine::GameObject> messageObject(message->gameObject());
    closeMessage->onClick.Bind([messageObject] {
        if (messageObject) messageObject->SetActive(false);
    });
    screen.uiMessage = message;

    // The rate-us prompt has no window component of its own, so stretching, hiding and the
    // backdrop are done by hand here.
    engine::GameObject* rateUs = UiObject("WindowRateUs", map.windows);
    StretchUi(rateUs);
    rateUs->SetActive(false);
    // Comes before the question and the buttons, so that they lie on top of the backdrop.
    UiBackdrop(rateUs);
    PlaceUi(UiText("Question", rateUs, "Enjoying the game? Rate it!")->gameObject(), 0, 100, 800, 60);
    const engine::Ref<UIMapScreen> screenRef(&screen);
    engine::Button* rate = UiButton("ButtonRate", rateUs, "Rate");
    PlaceUi(rate->gameObject(), -150, -100, 250, 80);
    rate->onClick.Bind([screenRef] {
        if (screenRef) screenRef->OnClickRateUs();
    });
    engine::Button* noThanks = UiButton("ButtonNoThanks", rateUs, "No thanks");
    PlaceUi(noThanks->gameObject(), 150, -100, 250, 80);
    const engine::Ref<engine::GameObject> rateUsObject(rateUs);
    noThanks->onClick.Bind([rateUsObject] {
        if (rateUsObject) rateUsObject->SetActive(false);
    });
    screen.windowRateUS = rateUs;
    // This button belongs to the map and not to the prompt, because the prompt starts inactive and
    // could not show a button that opens it.
    engine::Button* openRateUs = UiButton("RateUsButton", map.buttons, "Rate us");
    PlaceUi(openRateUs->gameObject(), 600, -470, 200, 80);
    openRateUs->onClick.Bind([screenRef] {
        if (screenRef) screenRef->ShowRateUs();
    });
}

}  // namespace

void BuildLevelSelection(MenuMap& map) {
    UIMapScreen& screen = *map.screen;
    // Made first so that everything else under the map's buttons is drawn over it.
    StretchUi(UiImage("Background", map.buttons, "MapBackground"));
    screen.gameCashText = UiText("CashText", map.buttons, "0");
    PlaceUi(screen.gameCashText->gameObject(), -800, 470, 240, 60);
    screen.starsText = UiText("StarsText", map.buttons, "0");
    PlaceUi(screen.starsText->gameObject(), -520, 470, 240, 60);
    // The level buttons are created with the locked picture, and this sprite is kept on the screen
    // as the one for active levels.
    screen.activeLevelButton = std::make_shared<const engine::Sprite>(engine::Sprite{"LevelButtonActive"});

    screen.windowPlay = PlayWindow(map);
    screen.windowLocked = LockedWindow(map);
    // An empty catalogue makes no buttons, and the rest of the screen is still built.
    for (int index = 0; index < static_cast<int>(map.content.levels.size()); ++index) LevelButton(map, index);
    Notices(map);
}

}  // namespace Marnivo
