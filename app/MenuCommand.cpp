/*
 * Drives the game's menus from words such as level 3 mode hard1 play, by pressing on-screen
 * controls. ParseMenuSteps turns the words into checked steps before anything runs; RunMenu
 * launches the session and hands each step to MenuRun::Do, while DoMenuStep does a single step
 * without launching. Do picks the method for the verb, which presses controls by path and reads
 * the result from the game's own objects. An empty Failure means success, and a filled one carries
 * its reason up to the caller. The step methods dereference parsed arguments directly, so they
 * depend on the checks made while parsing.
 */
#include "app/MenuCommand.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <ostream>

#include "app/GameSession.h"
#include "app/LevelRun.h"
#include "app/WholeNumber.h"
#include "content/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/DateTimeText.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIDriver.h"
#include "game/core/LevelDataClass.h"
#include "game/core/LevelManager.h"
#include "game/core/PersistentDataManager.h"
#include "game/ui/hud/UIInfoLabel.h"
#include "game/ui/hud/UIMessage.h"
#include "game/ui/windows/UIUpgradeScreen.h"
#include "game/ui/windows/UIWindowNoCoins.h"
#include "game/ui/windows/UIWindowPlay.h"

namespace vorgan {

namespace {

using Failure = std::optional<std::string>;  // why a step cannot be done; nullopt: done

constexpr double kMaxSceneChangeSeconds = 60;  // real time a scene change may take
constexpr int kMaxUpgradePages = 7;            // one row a page at the most
constexpr int kSettleFrames = 2;               // after a press: the screens it opened start

// The keys are both the accepted words in CheckArgument and the lookup in StartMode, so at() there
// finds each mode that parsing let through.
const std::map<std::string, std::string> kModeButtons = {
    {"normal", "ButtonNormal"}, {"hard1", "ButtonHard1"}, {"hard2", "ButtonHard2"}, {"free", "ButtonFree"}};
const std::map<std::string, std::string> kUpgradeRows = {{"firebreath", "UpgradeFirebreath"},
                                                         {"hp", "UpgradeHp"},
                                                         {"hpRefill", "UpgradeHpRefill"},
                                                         {"magnet", "UpgradeMagnet"},
                                                         {"rage", "UpgradeRage"},
                                                         {"speed", "UpgradeSpeed"},
                                                         {"timer", "UpgradeTimer"}};
const char* const kRageBundles[] = {"5", "20", "50"};
const char* const kVerbsWithoutArgument[] = {"play", "daily", "sound", "reset", "back"};
// A new verb here also needs its own branch in CheckArgument, where an unmatched verb is checked
// as a clock shift, and one in MenuRun::Do, which otherwise answers "unknown step".
const char* const kVerbsWithArgument[] = {"level",   "mode", "buy-level", "buy-freeplay",
                                          "upgrade", "rage", "monster",   "clock"};

template <size_t N>
bool IsOneOf(const std::string& word, const char* const (&words)[N]) {
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
}
const char* const kBackButtons[] = {"ButtonClose", "ButtonBack", "CloseButton"};

// What is wrong with `argument` for `verb`, one of kVerbsWithArgument; nullopt when it fits.
Failure CheckArgument(const std::string& verb, const std::string& argument) {
    // Level numbers count from 1 as on the map, while the monster index below counts from 0;
    // LevelNumber subtracts the 1 when it compares with the level list.
    if (verb == "level" || verb == "buy-level" || verb == "buy-freeplay") {
        const auto number = WholeNumber(argument);
        return number && *number >= 1 ? Failure() : "expects a level number as on the map (1 is the first)";
    }
    if (verb == "monster") {
        const auto number = WholeNumber(argument);
        return number && *number >= 0 ? Failure() : "expects a roster index (0 is the first monster)";
    }
    if (verb == "mode")
        return kModeButtons.count(argument) ? Failure() : "expects normal, hard1, hard2 or free";
    if (verb == "upgrade") {
        return kUpgradeRows.count(argument)
                   ? Failure()
                   : "expects firebreath, hp, hpRefill, magnet, rage, speed or timer";
    }
    if (verb == "rage") {
        return IsOneOf(argument, kRageBundles) ? Failure() : "expects a bundle of 5, 20 or 50";
    }
    return ParseClockShift(argument) ? Failure() : "expects a shift such as +24h, -2h or +1h30m";
}

std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// Presses through the screens of one game, step by step.
class MenuRun {
public:
    MenuRun(GameSession& session, std::ostream& out) : session_(session), out_(out) {}

    Failure Do(const MenuStep& step);
    void PrintScreen();

private:
    engine::Runtime& runtime() { return session_.runtime(); }
    const std::string& scene() { return runtime().scenes().activeSceneName(); }
    // Any scene that is not one of the fixed ones counts as a level, so no list of level scene
    // names is needed here.
    bool InLevel() { return !Marnivo::IsFixedScene(scene()); }

    void Settle() {
        for (int i = 0; i < kSettleFrames; ++i) runtime().Tick();
    }
    bool WaitFor(const std::function<bool()>& arrived);
    Failure Press(const std::string& path);
    Failure NeedMap();
    Failure CloseNotices();
    Failure UnlessShortOfCurrency(const std::string& what);
    Failure LevelNumber(const std::string& argument);

    Failure ChooseLevel(const std::string& argument);
    Failure StartMode(const std::string& mode);
    Failure Play();
    Failure BuyLevel(const std::string& argument);
    Failure BuyFreePlay(const std::string& argument);
    Failure Upgrade(const std::string& name);
    Failure BuyRage(const std::string& bundle);
    Failure ClaimDailyGift();
    Failure ChooseMonster(const std::string& argument);
    Failure Reset();
    Failure Back();
    Failure MoveClock(const std::string& shift);

    // Both are borrowed and must outlive the run. No progress is stored beside them: each step
    // reads where the game stands from its scene and objects, so steps may be spread over several
    // MenuRun objects.
    GameSession& session_;
    std::ostream& out_;
};

// The condition is asked again after the settling frames, so the answer describes the screen the
// next press will meet. A wait that runs out of time shows up as false here, which the callers
// turn into their own message.
bool MenuRun::WaitFor(const std::function<bool()>& arrived) {
    runtime().RunUntil(arrived, kMaxSceneChangeSeconds);
    Settle();
    return arrived();
}

Failure MenuRun::Press(const std::string& path) {
    const std::vector<engine::Selectable*> found = engine::UIDriver::Find(path);
    // The first match is the one pressed, so a path has to be specific enough to put the wanted
    // control first. This test also guards the front() below.
    if (found.empty()) return "there is no " + path + " on this screen";
    engine::Selectable& control = *found.front();
    if (const Failure reason = engine::UIDriver::Press(control))
        return "cannot press '" + OneLine(engine::UIDriver::LabelOf(control)) + "' (" + path +
               "): " + *reason;
    // The settling frames run after a successful press, so callers can look for the window it
    // opened straight away, without waiting themselves.
    Settle();
    return std::nullopt;
}

Failure MenuRun::NeedMap() {
    // Tested before the map check so that a step tried inside a level is answered with the two
    // ways out of it, not just with the scene's name.
    if (InLevel()) return "in the level " + scene() + ": leave it with back, or play it to its end with play";
    if (scene() != "MenuMap") return "not on the map (" + scene() + ")";
    return CloseNotices();
}

// A notice left open by the last step (a purchase's confirmation, the new-monster message) is read
// and closed before the next step, as a player would.
Failure MenuRun::CloseNotices() {
    std::vector<engine::GameObject*> notices;
    for (auto* info : engine::FindObjectsOfType<Marnivo::UIInfoLabel>())
        notices.push_back(info->gameObject());
    for (auto* message : engine::FindObjectsOfType<Marnivo::UIMessage>())
        notices.push_back(message->gameObject());
    for (engine::GameObject* notice : notices) {
        // The notice's own path is put in front so that the press goes to its close button and not
        // to that of another open window. One that will not close fails the step before its verb
        // is tried.
        if (const Failure failed = Press(engine::UIDriver::PathOf(*notice) + "/ButtonClose")) return failed;
    }
    return std::nullopt;
}

Failure MenuRun::UnlessShortOfCurrency(const std::string& what) {
    // The press on a buy button succeeds even when the purchase is refused, so the refusal is
    // recognised by the window it opens. Call this right after that press, once its frames have
    // run. The window is left open.
    if (!engine::FindObjectOfType<Marnivo::UIWindowNoCoins>()) return std::nullopt;
    const Marnivo::PersistentDataManager* record = Marnivo::PersistentDataManager::Instance();
    return "too little currency for " + what + " (" + std::to_string(record ? record->coinCount : 0) +
           " rads held): the not-enough-rads window opened";
}

Failure MenuRun::LevelNumber(const std::string& argument) {
    // The argument must already have passed CheckArgument, as the number is dereferenced untested.
    // With 10 levels, "10" gives index 9 and passes, while "11" gives 10 and is refused.
    const int index = *WholeNumber(argument) - 1;
    const int count = static_cast<int>(session_.content().levels.size());
    if (index >= count)
        return "there is no level " + argument + " (the map has " + std::to_string(count) + ")";
    return std::nullopt;
}

Failure MenuRun::ChooseLevel(const std::string& argument) {
    if (Failure failed = LevelNumber(argument)) return failed;
    if (Failure failed = Press("Map/Level" + argument + "/ButtonPlay")) return failed;
    // The play window stays open on success, and a following mode step or BuyFreePlay presses its
    // buttons. CloseNotices leaves it alone, since it looks for info labels and messages.
    if (!engine::FindObjectOfType<Marnivo::UIWindowPlay>()) return "level " + argument + " did not open";
    return std::nullopt;
}

Failure MenuRun::StartMode(const std::string& mode) {
    // Needs the play window from an earlier level step; without it the press finds no button and
    // its reason is returned.
    if (Failure failed = Press("WindowPlay/" + kModeButtons.at(mode))) return failed;
    if (!WaitFor([this] { return InLevel(); })) return "the level did not start";
    // Printed from the game's own state, not from the word asked for, so the output shows the mode
    // the level really started in.
    out_ << "  mode: " << Marnivo::ToString(Marnivo::LevelDataClass::levelMode) << "\n";
    return std::nullopt;
}

Failure MenuRun::Play() {
    if (!InLevel()) return std::string("no level is on screen: start one with level N and mode M");
    const Marnivo::LevelManager* levels = Marnivo::LevelManager::Instance();
    if (!levels) return std::string("no level manager");
    PlayOptions options;
    // Level and mode are taken from the running game because an earlier step chose them;
    // continuing and levelOnScreen then tell PlayLevel that the level is already there.
    options.level = levels->currentLevel;
    options.mode = Marnivo::LevelDataClass::levelMode;
    options.continuing = true;
    options.levelOnScreen = true;
    // The bot has to leave by the map, because the wait below expects MenuMap and most later steps
    // start there.
    options.levelEnd.after = WayOut::map;
    const PlayOutcome outcome = PlayLevel(session_, options, out_);
    // This comes before the timedOut test because both flags matter: a level with an end of its
    // own that hits the time limit has not ended and fails the step, while free play at its limit
    // counts as ended.
    if (!outcome.ended) return std::string("the level did not end");
    if (outcome.timedOut) return std::nullopt;  // free play ends at its time limit, still in the level
    if (!WaitFor([this] { return scene() == "MenuMap"; })) return std::string("the map did not come back");
    return std::nullopt;
}

Failure MenuRun::BuyLevel(const std::string& argument) {
    if (Failure failed = LevelNumber(argument)) return failed;
    if (Failure failed = Press("Map/Level" + argument + "/Lock")) return failed;
    if (Failure failed = Press("WindowLocked/ButtonUnlock")) return failed;
    return UnlessShortOfCurrency("level " + argument);
}

Failure MenuRun::BuyFreePlay(const std::string& argument) {
    if (Failure failed = ChooseLevel(argument)) return failed;
    if (Failure failed = Press("ButtonBuyFreeplay")) return failed;
    return UnlessShortOfCurrency("free play of level " + argument);
}

Failure MenuRun::Upgrade(const std::string& name) {
    // The screen may still be open from an earlier upgrade step, in which case the map's button is
    // not pressed again.
    if (!engine::FindObjectOfType<Marnivo::UIUpgradeScreen>()) {
        if (Failure failed = Press("Map/UpgradeButton")) return failed;
    }
    // Rows past the first page come into view with the arrow, as a finger would page to them.
    const std::string buy = kUpgradeRows.at(name) + "/BuyButton";
    Failure failed = Press(buy);
    // Press returns an empty Failure on success, so the negation means the arrow worked. For a row
    // on the third page, the first buy fails, the arrow is pressed, the second buy fails, the
    // arrow is pressed again and the third buy clears failed. The loop also ends when the arrow
    // cannot be pressed or after kMaxUpgradePages turns, and failed then still holds the reason of
    // the last buy, not that of the arrow.
    for (int page = 0; failed && page < kMaxUpgradePages && !Press("WindowUpgrade/ArrowRight"); ++page)
        failed = Press(buy);
    if (failed) return failed;
    return UnlessShortOfCurrency("the " + name + " upgrade");
}

Failure MenuRun::BuyRage(const std::string& bundle) {
    if (Failure failed = Press("Map/ShopButton")) return failed;
    engine::GameObject* shop = engine::GameObject::Find("WindowShop");
    engine::GameObject* panel = shop ? shop->FindChild("PanelRage") : nullptr;
    // The tab is pressed just when the panel exists but is hidden. If the shop or panel is not
    // found, the buy press below is left to report it.
    if (panel && !panel->activeSelf()) {
        if (Failure failed = Press("WindowShop/Tabs/TabRage")) return failed;
    }
    if (Failure failed = Press("PanelRage/Buy" + bundle + "Rage")) return failed;
    return UnlessShortOfCurrency("the " + bundle + " rage bundle");
}

Failure MenuRun::ClaimDailyGift() {
    if (Failure failed = Press("Map/DailyButton")) return failed;
    return Press("WindowDaily/ButtonCollect");
}

Failure MenuRun::ChooseMonster(const std::string& argument) {
    if (Failure failed = Press("Map/MonstersButton")) return failed;
    if (Failure failed = Press("MonsterScreen/Monster" + argument)) return failed;
    const Marnivo::PersistentDataManager* record = Marnivo::PersistentDataManager::Instance();
    // A press that goes through does not prove the choice, so success is read from the save
    // record. Choosing the monster that is already selected therefore passes too.
    if (!record || record->selectedMonster != *WholeNumber(argument))
        return "monster " + argument + " is still locked: it was not selected";
    return std::nullopt;
}

Failure MenuRun::Reset() {
    if (Failure failed = Press("SettingsButton")) return failed;
    return Press("Settings/ResetButton");
}

// In a level: its pause window's way to the map. On the map: the close or back button of the screen
// on top.
Failure MenuRun::Back() {
    if (InLevel()) {
        if (Failure failed = Press("PauseButton")) return failed;
        if (Failure failed = Press("WindowPause/ButtonMap")) return failed;
        if (!WaitFor([this] { return scene() == "MenuMap"; }))
            return std::string("the map did not come back");
        return std::nullopt;
    }
    const std::vector<engine::UIDriver::Control> pressable = engine::UIDriver::Pressable();
    // Walking from the end of the list tries the controls listed last first. The first matching
    // name is pressed and the method returns, so one back step closes one screen.
    for (auto it = pressable.rbegin(); it != pressable.rend(); ++it) {
        const std::string& name = it->control->gameObject()->name();
        if (IsOneOf(name, kBackButtons)) return Press(it->path);
    }
    return std::string("nothing is open to go back from");
}

Failure MenuRun::MoveClock(const std::string& shift) {
    // The shift is added to the game's present wall clock, so several clock steps add up: +24h and
    // then -2h leave it 22 hours ahead, apart from the time that passes meanwhile.
    engine::Time::SetNow(engine::Time::now() + *ParseClockShift(shift));
    runtime().RunFor(1.0);  // the once-a-second checks of the screens see the new time
    out_ << "  wall clock: " << engine::FormatRoundTrip(engine::Time::now()) << "\n";
    return std::nullopt;
}

Failure MenuRun::Do(const MenuStep& step) {
    const std::string& verb = step.verb;
    if (verb == "clock") return MoveClock(step.argument);
    if (verb == "play") return Play();
    if (verb == "back") return Back();
    // The three verbs above skip this check: play needs a level on screen, back works in a level
    // as well as on the map, and clock presses nothing. Skipping it also leaves an open notice for
    // back to close. The verbs below need the map with its notices closed.
    if (Failure failed = NeedMap()) return failed;
    if (verb == "level") return ChooseLevel(step.argument);
    if (verb == "mode") return StartMode(step.argument);
    if (verb == "buy-level") return BuyLevel(step.argument);
    if (verb == "buy-freeplay") return BuyFreePlay(step.argument);
    if (verb == "upgrade") return Upgrade(step.argument);
    if (verb == "rage") return BuyRage(step.argument);
    if (verb == "daily") return ClaimDailyGift();
    if (verb == "monster") return ChooseMonster(step.argument);
    if (verb == "sound") return Press("Map/SoundButton");
    if (verb == "reset") return Reset();
    return "unknown step " + verb;
}

void MenuRun::PrintScreen() {
    std::string texts;
    // Line breaks inside a text or label become spaces, so a screen takes exactly two lines of
    // output whatever its controls contain.
    for (const std::string& text : engine::UIDriver::ShownTexts())
        texts += (texts.empty() ? "" : " | ") + OneLine(text);
    std::string buttons;
    for (const engine::UIDriver::Control& control : engine::UIDriver::Pressable())
        buttons += (buttons.empty() ? "" : ", ") + OneLine(control.label);
    out_ << "  screen " << scene() << ": " << texts << "\n  buttons: " << buttons << "\n";
}

}  // namespace

std::optional<std::chrono::seconds> ParseClockShift(std::string_view text) {
    using namespace std::chrono;
    // The limit also keeps the arithmetic in range: an amount of at most 3155760000 times 86400 is
    // about 2.7e14, far below what int64_t holds.
    constexpr seconds kLimit = hours(24 * 36525);  // a hundred years
    int sign = 1;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        // The sign covers the whole shift: "-1h30m" is 3600 + 1800 = 5400 seconds and then
        // negated, not an hour back and half an hour forward.
        sign = text.front() == '-' ? -1 : 1;
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    seconds total{0};
    while (!text.empty()) {
        // from_chars would accept a minus sign itself, so without this test "1h-30m" would pass as
        // half an hour.
        if (text.front() < '0' || text.front() > '9') return std::nullopt;  // one sign, in front
        int64_t amount = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), amount);
        // A number at the very end has no unit, so "90" is refused; this also keeps the read of
        // text[digits] inside the text. An amount too large for int64_t comes back as an error.
        if (error != std::errc() || end == text.data() + text.size() || amount > kLimit.count())
            return std::nullopt;
        const size_t digits = static_cast<size_t>(end - text.data());
        const char unit = text[digits];
        const int64_t unitSeconds = unit == 'd'   ? 86400
                                    : unit == 'h' ? 3600
                                    : unit == 'm' ? 60
                                    : unit == 's' ? 1
                                                  : 0;
        if (unitSeconds == 0) return std::nullopt;
        total += seconds(amount * unitSeconds);
        if (total > kLimit) return std::nullopt;
        text.remove_prefix(digits + 1);
    }
    return total * sign;
}

std::optional<std::vector<MenuStep>> ParseMenuSteps(const std::vector<std::string>& words,
                                                    std::string& error) {
    std::vector<MenuStep> steps;
    for (size_t i = 0; i < words.size(); ++i) {
        // The reference stays on the verb when ++i below moves on to the argument. The words level
        // 3 mode free play give three steps: level with "3", mode with "free" and play with an
        // empty argument.
        const std::string& verb = words[i];
        if (IsOneOf(verb, kVerbsWithoutArgument)) {
            steps.push_back({verb, ""});
            continue;
        }
        if (!IsOneOf(verb, kVerbsWithArgument)) {
            error = "'" + verb + "' is not a step";
            return std::nullopt;
        }
        if (i + 1 == words.size()) {
            // The result is dereferenced untested, so CheckArgument has to refuse an empty text
            // for each verb that takes an argument.
            error = "'" + verb + "' " + *CheckArgument(verb, "");
            return std::nullopt;
        }
        const std::string& argument = words[++i];
        if (const Failure wrong = CheckArgument(verb, argument)) {
            error = "'" + verb + " " + argument + "': " + verb + " " + *wrong;
            return std::nullopt;
        }
        steps.push_back({verb, argument});
    }
    return steps;
}

bool RunMenu(GameSession& session, const std::vector<MenuStep>& steps, std::ostream& out,
             std::ostream& errors) {
    // Added before Launch so that scenes loaded during the start are printed as well, and held in
    // a local for the rest of the function. The callback writes to out by reference.
    const engine::Subscription sceneNames = session.runtime().scenes().sceneLoaded.Add(
        [&out](const std::string& name) { out << "scene: " << name << "\n"; });
    if (!session.Launch()) {
        errors << "the game did not start\n";
        return false;
    }
    MenuRun run(session, out);
    out << "> start\n";
    run.PrintScreen();
    for (size_t i = 0; i < steps.size(); ++i) {
        const MenuStep& step = steps[i];
        const std::string name = step.argument.empty() ? step.verb : step.verb + " " + step.argument;
        out << "> " << name << "\n";
        const Failure failed = run.Do(step);
        // Printed before the failure is looked at, so the output ends with the screen on which the
        // step got stuck. Later steps are not tried, as they would start from the wrong place.
        run.PrintScreen();
        if (failed) {
            errors << "step " << i + 1 << " (" << name << ") cannot be done: " << *failed << "\n";
            return false;
        }
    }
    return true;
}

// Needs a launched session and a step whose argument would pass ParseMenuSteps, since nothing is
// checked again here. The screen is not printed; the result is empty on success and otherwise the
// reason.
std::optional<std::string> DoMenuStep(GameSession& session, const MenuStep& step, std::ostream& out) {
    MenuRun run(session, out);
    return run.Do(step);
}

}  // namespace vorgan
