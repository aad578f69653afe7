/*
 * Plays a campaign through the game's own menus, one launch per simulated day, and reports what
 * was earned, spent and cleared. RunCampaign opens a session for each day and hands it to PlayDay,
 * which collects the daily gift and then repeats changing monster, shopping, choosing, starting
 * and playing until the day's quota is met or the campaign is over. CampaignRun outlives the
 * sessions and carries the tallies, tries and refusals from day to day, while the player's record
 * is read from the launch in progress. Menu actions close their windows afterwards, so that the
 * next one starts from the map.
 */
#include "app/Campaign.h"

#include <fmt/format.h>
#include <algorithm>
#include <chrono>
#include <map>
#include <ostream>
#include <set>
#include <utility>

#include "app/LevelRun.h"
#include "app/MenuCommand.h"
#include "content/Scenes.h"
#include "engine/core/Time.h"
#include "game/core/LevelDataClass.h"
#include "game/core/LevelManager.h"
#include "game/core/PersistentDataManager.h"

namespace vorgan {

namespace {

using Marnivo::LevelModeEnum;
using Failure = std::optional<std::string>;

// The order matters: ChooseNext tries the modes from left to right.
constexpr LevelModeEnum kTimedModes[] = {LevelModeEnum::normal, LevelModeEnum::hard1, LevelModeEnum::hard2};
constexpr double kMaxSceneChangeSeconds = 60;  // real time a scene change may take
constexpr double kMapSettleSeconds = 0.5;      // the map's new-monster message comes 0.3 s after it starts
constexpr int kMaxClosings = 5;                // windows stacked over the map at most
// Caps both loops in Shop, the rage bundles and the rounds over the upgrades.
constexpr int kMaxShopRounds = 50;

using LevelAndMode = std::pair<int, LevelModeEnum>;

// One person's campaign over several launches of the game.
class CampaignRun {
public:
    // Keeps references to the options and the stream, so both must outlive the run.
    CampaignRun(const CampaignOptions& options, std::ostream& progress, bool terminal)
        : options_(options),
          progress_(progress),
          terminal_(terminal),
          started_(std::chrono::steady_clock::now()) {}

    void PlayDay(GameSession& session, int day);
    // The reason for stopping doubles as the stop flag; setting it ends both the day and the
    // campaign.
    bool over() const { return !report.stoppedBy.empty(); }
    double WallSeconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    }

    CampaignReport report;

private:
    // Dereferences without a check, so it may be used only while a session is launched;
    // RunCampaign makes sure the instance exists before PlayDay.
    Marnivo::PersistentDataManager& record() { return *Marnivo::PersistentDataManager::Instance(); }
    engine::Runtime& runtime() { return session_->runtime(); }
    // Returns the reason for a failure, so none means success and `!Step(...)` reads as "the step
    // went through".
    Failure Step(const std::string& verb, const std::string& argument = "") {
        return DoMenuStep(*session_, {verb, argument}, quiet_);
    }
    void CloseAll();
    bool WaitForMap();
    void TallyCurrency();
    int StarsOf(int level, LevelModeEnum mode);
    // One star per task and one for the enemies: a level with 3 tasks has 4.
    int MaxStars(int level) const {
        return static_cast<int>(session_->content().levels[level].tasks.size()) + 1;
    }

    void ClaimDailyGift();
    void ChangeMonster();
    void Shop();
    bool BuyOnce(const std::string& verb, const std::string& argument);
    std::optional<LevelAndMode> ChooseNext();
    bool StartLevel(const LevelAndMode& choice);
    void PlayOnScreen();
    void ReadRecord();
    void ShowProgress(const std::string& line);

    const CampaignOptions& options_;
    std::ostream& progress_;
    bool terminal_;
    std::chrono::steady_clock::time_point started_;
    std::ostream quiet_{nullptr};  // what the menu steps and levels print is not the campaign's
    // Set only for the length of PlayDay, as the session ends with its day.
    GameSession* session_ = nullptr;
    int day_ = 0;
    // Negative until the first balance has been read.
    int lastCoins_ = -1;
    // A pair not played yet starts at 0 when first looked up.
    std::map<LevelAndMode, int> triesWithoutStar_;
    std::set<LevelAndMode> refused_;  // the map would not start it; tried again once the stars change
    int starsWhenRefused_ = 0;
};

// Goes back until a step fails, which is taken as nothing left to close, or the limit is reached.
void CampaignRun::CloseAll() {
    for (int i = 0; i < kMaxClosings && !Step("back"); ++i) {
    }
}

bool CampaignRun::WaitForMap() {
    runtime().RunUntil([this] { return runtime().scenes().activeSceneName() == "MenuMap"; },
                       kMaxSceneChangeSeconds);
    // The scene is checked again after the settling time, so the result tells where the game is
    // now and not whether the first wait succeeded.
    runtime().RunFor(kMapSettleSeconds);
    return runtime().scenes().activeSceneName() == "MenuMap";
}

// Every rise of the held currency was earned, every fall spent; each action does only one.
void CampaignRun::TallyCurrency() {
    const int coins = record().coinCount;
    // A balance going from 100 to 130 and then to 80 counts as 30 earned and 50 spent. Read only
    // once at the end it would be 20 spent, hence the call after each action.
    if (lastCoins_ >= 0) {
        if (coins > lastCoins_) Marnivo::AddToCount(report.currencyEarned, coins - lastCoins_);
        if (coins < lastCoins_) Marnivo::AddToCount(report.currencySpent, lastCoins_ - coins);
    }
    lastCoins_ = coins;
}

int CampaignRun::StarsOf(int level, LevelModeEnum mode) {
    // A level the record has no entry for yet has earned nothing.
    if (level >= static_cast<int>(record().levelData.size())) return 0;
    Marnivo::PersistentLevelData& data = record().levelData[level];
    const std::vector<bool>& stars = *Marnivo::StarsOf(data, mode);
    int count = *Marnivo::EnemyStarOf(data, mode) ? 1 : 0;
    // Stops one short of MaxStars, whose last star is the enemy star counted above.
    for (int task = 0; task + 1 < MaxStars(level); ++task) count += Marnivo::StarFlag(stars, task);
    return count;
}

void CampaignRun::ClaimDailyGift() {
    // Counted only when the step went through; windows are closed and currency tallied either way.
    if (!Step("daily")) report.dailyGifts += 1;
    CloseAll();
    TallyCurrency();
}

// The newest monster the stars have unlocked takes over.
void CampaignRun::ChangeMonster() {
    const auto& monsters = record().persistentMonsterData;
    int newest = -1;
    for (int i = 0; i < static_cast<int>(monsters.size()); ++i) {
        // Runs on to the end, so the highest unlocked index wins.
        if (monsters[i].unlocked) newest = i;
    }
    // Also covers the newest being in use already, and never goes back to an earlier monster.
    if (newest <= record().selectedMonster) return;
    // A failed step is not reported; the same choice comes up again before the next level.
    Step("monster", std::to_string(newest));
    CloseAll();
}

// A purchase that went through took currency; a press that took none bought nothing.
bool CampaignRun::BuyOnce(const std::string& verb, const std::string& argument) {
    // Read before the press, because the fall from this value is the proof of a purchase.
    const int before = record().coinCount;
    const bool pressed = !Step(verb, argument);
    CloseAll();
    TallyCurrency();
    return pressed && record().coinCount < before;
}

void CampaignRun::Shop() {
    const CampaignPolicy& policy = options_.policy;
    if (policy.rageBundle > 0) {
        // Rage comes before the upgrades, which get only what is left. The count is read anew each
        // time, so buying stops once the reserve is reached or a purchase fails.
        for (int i = 0; i < kMaxShopRounds && record().rageCount < policy.rageReserve; ++i) {
            if (!BuyOnce("rage", std::to_string(policy.rageBundle))) break;
            report.rageBundlesBought += 1;
        }
    }
    bool bought = true;
    // Each round buys a row at most once, spreading the currency over the rows. If it lasts for
    // two of the first row and one of the second, round one buys both, round two the first again,
    // and round three buys nothing and ends the loop.
    for (int round = 0; round < kMaxShopRounds && bought; ++round) {
        bought = false;
        for (const std::string& row : policy.upgrades) {
            if (!BuyOnce("upgrade", row)) continue;
            report.upgradesBought[row] += 1;
            bought = true;
        }
    }
}

// Stars first: the first open level whose normal mode still lacks stars, then the same in hard1 and
// hard2. A level and mode that keeps earning nothing is set aside after a few tries.
std::optional<LevelAndMode> CampaignRun::ChooseNext() {
    const int stars = record().GetStarsCount();
    // A change in stars may have opened what the map refused before, so the refusals are dropped.
    if (stars != starsWhenRefused_) refused_.clear();
    // Both lists are indexed by level below, so the shorter one sets the limit.
    const int levels = std::min(static_cast<int>(session_->content().levels.size()),
                                static_cast<int>(record().levelData.size()));
    // Modes on the outside: each open level is considered in normal before any in hard1.
    for (LevelModeEnum mode : kTimedModes) {
        for (int level = 0; level < levels; ++level) {
            const LevelAndMode choice{level, mode};
            if (!record().levelData[level].unlocked || StarsOf(level, mode) >= MaxStars(level)) continue;
            // With triesPerMode at 3, three plays in a row without a new star put the pair aside.
            // Only playing it again would reset its count.
            if (triesWithoutStar_[choice] >= options_.policy.triesPerMode || refused_.count(choice)) continue;
            return choice;
        }
    }
    return std::nullopt;
}

bool CampaignRun::StartLevel(const LevelAndMode& choice) {
    // The menu counts levels from 1, the code from 0. The mode is pressed only if the level step
    // went through.
    if (!Step("level", std::to_string(choice.first + 1)) && !Step("mode", Marnivo::ToString(choice.second)))
        return true;
    // Keeps ChooseNext from offering the same pair again at once, which would leave PlayDay's loop
    // going round on it.
    refused_.insert(choice);
    starsWhenRefused_ = record().GetStarsCount();
    CloseAll();
    return false;
}

void CampaignRun::PlayOnScreen() {
    const Marnivo::LevelManager* levels = Marnivo::LevelManager::Instance();
    if (!levels) return;
    PlayOptions play;
    // Level and mode come from the game and not from ChooseNext, as a first launch enters a level
    // without any choice.
    play.level = levels->currentLevel;
    play.mode = Marnivo::LevelDataClass::levelMode;
    play.continuing = play.levelOnScreen = true;
    play.powers = options_.policy.powers;
    play.levelEnd = {options_.policy.watchX3, WayOut::map};
    play.rewards = options_.policy.rewards;
    // Taken before playing, since the level changes the record it is compared with.
    const int starsBefore = StarsOf(play.level, play.mode);
    const PlayOutcome outcome = PlayLevel(*session_, play, quiet_);
    if (!WaitForMap()) {
        Step("back");  // a level that did not end: left by its pause window
        WaitForMap();
    }
    // Tallied once the level has been left, so what its end paid out is included.
    TallyCurrency();

    report.levelsPlayed += 1;
    report.levelsWon += outcome.won;
    report.gameTime += outcome.gameTime;
    report.lootboxesOpened += outcome.lootboxes.opened;
    report.revives += outcome.revived != "no";
    report.x3Videos += outcome.levelEnd.x3;
    const LevelAndMode played{play.level, play.mode};
    // Only a new star resets the count; a win that adds none still counts as a try without a star.
    triesWithoutStar_[played] =
        StarsOf(play.level, play.mode) > starsBefore ? 0 : triesWithoutStar_[played] + 1;
    const int lastLevel = static_cast<int>(session_->content().levels.size()) - 1;
    // Reaching a level counts even when it is lost. Winning the last one in normal ends the
    // campaign, whatever stars are still open elsewhere.
    if (play.mode == LevelModeEnum::normal) {
        report.lastLevelReached = std::max(report.lastLevelReached, play.level);
        if (outcome.won && play.level == lastLevel) {
            report.finished = true;
            report.stoppedBy = "last level cleared";
        }
    }
    ShowProgress(fmt::format("day {}  level {} {} {}: {}  stars {}  {:.1f} s", day_ + 1, play.level + 1,
                             session_->content().levels[play.level].name, Marnivo::ToString(play.mode),
                             outcome.won ? "won" : outcome.end(), record().GetStarsCount(), WallSeconds()));
}

void CampaignRun::ShowProgress(const std::string& line) {
    // On a terminal each line overwrites the last: the escape sequence clears what a longer line
    // left behind, and the flush is needed because no newline follows.
    if (terminal_)
        progress_ << "\r" << line << "\x1b[K" << std::flush;
    else
        progress_ << line << "\n";
}

// What the record holds now; read at the end of every launch, so the last launch's stands.
void CampaignRun::ReadRecord() {
    Marnivo::PersistentDataManager& held = record();
    report.levelCount = static_cast<int>(session_->content().levels.size());
    report.stars = held.GetStarsCount();
    report.currencyHeld = held.coinCount;
    // A level counts as cleared in a mode when its enemy star is held.
    for (LevelModeEnum mode : kTimedModes) {
        int cleared = 0;
        for (Marnivo::PersistentLevelData& level : held.levelData)
            cleared += *Marnivo::EnemyStarOf(level, mode);
        report.levelsCleared[Marnivo::ToString(mode)] = cleared;
    }
    const auto& monsters = session_->content().monsters;
    // An index outside the content's list gives an empty name.
    const int selected = held.selectedMonster;
    report.monster =
        selected >= 0 && selected < static_cast<int>(monsters.size()) ? monsters[selected].name : "";
    // Once a launch has failed to save, this stays false for the whole campaign.
    report.saved = report.saved && !held.SaveFailed();
}

void CampaignRun::PlayDay(GameSession& session, int day) {
    session_ = &session;
    day_ = day;
    report.launches += 1;
    // On the first day the opening balance becomes the baseline and is not counted as earned.
    // Later days compare with the end of the day before: 500 then and 550 now is 50 earned.
    if (lastCoins_ < 0) lastCoins_ = record().coinCount;
    TallyCurrency();  // what the launch itself gave
    int played = 0;
    // A new player's first launch goes straight into the first level.
    if (!Marnivo::IsFixedScene(runtime().scenes().activeSceneName())) {
        PlayOnScreen();
        played += 1;
    }
    WaitForMap();
    ClaimDailyGift();
    while (!over() && played < options_.policy.levelsPerDay) {
        if (options_.policy.changeMonster) ChangeMonster();
        Shop();
        const std::optional<LevelAndMode> next = ChooseNext();
        if (!next) {
            report.stoppedBy = "no level left to try";
            break;
        }
        // A refused start uses up none of the quota; the refusal makes the next choice a different
        // one.
        if (!StartLevel(*next)) continue;
        PlayOnScreen();
        played += 1;
    }
    // Has to come before the session is let go, as it reads the content through it.
    ReadRecord();
    session_ = nullptr;
}

}  // namespace

std::optional<CampaignReport> RunCampaign(const CampaignOptions& options, std::ostream& progress,
                                          bool terminal, std::ostream& errors) {
    CampaignRun run(options, progress, terminal);
    // Read once, after which each day's clock follows from the launch before it.
    auto clock = options.session.wallClock.value_or(std::chrono::system_clock::now());
    for (int day = 0; day < options.days && !run.over(); ++day) {
        SessionOptions launch = options.session;
        launch.wallClock = clock;
        // Each day gets its own seed: a base of 7 gives 7, 8, 9.
        launch.seed = options.session.seed + static_cast<uint32_t>(day);
        // Owned by this pass of the loop, so one day's game is closed before the next is opened.
        std::unique_ptr<GameSession> session = GameSession::Open(launch, errors);
        // A failed launch gives up the whole report, including the days already played.
        if (!session) return std::nullopt;
        if (options.opened) options.opened(*session);
        if (!session->Launch() || !Marnivo::PersistentDataManager::Instance()) {
            errors << "the game did not start on day " << day + 1 << "\n";
            return std::nullopt;
        }
        run.PlayDay(*session, day);
        // A day after this launch ended, so that its daily gift is due again.
        clock = engine::Time::now() + std::chrono::hours(24);
    }
    // Ends the line that ShowProgress kept overwriting.
    if (terminal) progress << "\n";
    // Still without a reason here means that the days ran out first.
    if (!run.over()) run.report.stoppedBy = "days over";
    run.report.wallTime = run.WallSeconds();
    return run.report;
}

}  // namespace vorgan
