/*
 * Settles a finished level: it checks each task and the enemy count, sets stars, adds up the
 * reward, pays and saves it, and fills the summary rows. Free play skips all this and goes
 * straight to the menu. rewardTotal outlives the summary because the video offer pays it again.
 * That offer runs through two ad callbacks: the closed one stops the wait and notes whether the
 * video was watched, the finished one pays. The rate prompt is also decided here, while the
 * summary is filled.
 */
#include "game/ui/windows/UIIngameWin.h"

#include <fmt/format.h>

#include <cstdint>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/CustomEvent.h"
#include "engine/ui/Image.h"
#include "game/core/LevelDataClass.h"
#include "game/core/LevelManager.h"
#include "game/core/MonsterSelector.h"
#include "game/core/PersistentDataManager.h"
#include "game/monster/PlayerColliderScript.h"
#include "game/services/AdManager.h"
#include "game/ui/hud/UILevelTaskText.h"
#include "game/ui/hud/UITaskStatWidget.h"

namespace Marnivo {

namespace {

const engine::Color kRed{1, 0, 0, 1};
const engine::Color kGreen{0, 1, 0, 1};

// The column of a timed mode in the level's targets, rewards and stars; none in free play or for an
// unknown mode.
std::optional<size_t> TimedColumn(LevelModeEnum mode) {
    switch (mode) {
        case LevelModeEnum::normal:
            return 0;
        case LevelModeEnum::hard1:
            return 1;
        case LevelModeEnum::hard2:
            return 2;
        case LevelModeEnum::free:
            break;
    }
    return std::nullopt;
}

int32_t ByColumn(std::optional<size_t> column, int32_t normal, int32_t hard1, int32_t hard2) {
    // No column gives 0, so free play has no targets, rewards or bonus. With 10, 20 and 30, column
    // 1 gives 20.
    if (!column) return 0;
    const int32_t values[] = {normal, hard1, hard2};
    return values[*column];
}

// A star list from an old file may be shorter than the level's tasks: it grows to hold the flag.
void SetStar(std::vector<bool>& stars, size_t slot) {
    // Slot 3 in a list of 2 grows it to 4, with the flags between set to false.
    if (slot >= stars.size()) stars.resize(slot + 1, false);
    stars[slot] = true;
}

std::string TaskVerb(LevelTaskType type) {
    switch (type) {
        case LevelTaskType::Buildings:
        case LevelTaskType::Cars:
        case LevelTaskType::Boats:
        case LevelTaskType::Trucks:
        case LevelTaskType::Cranes:
        case LevelTaskType::GasStation:
            return "Crash";
        case LevelTaskType::Helicopters:
            return "Down";
        case LevelTaskType::Oiltanks:
            return "Blast";
        case LevelTaskType::Enemies:
            return "Eliminate";
        case LevelTaskType::Radiation:
            return "Collect";
        case LevelTaskType::None:
        case LevelTaskType::Pumpkin:
            break;
    }
    engine::Debug::LogWarning(std::string("Bad task type: ") + ToString(type));
    return "";
}

// The task type's number is the index into the stats. A type beyond the list counts as 0, which
// leaves a task unmet unless its target is 0 or less.
int32_t Counted(const std::vector<int32_t>& stats, LevelTaskType type) {
    const auto index = static_cast<size_t>(type);
    return index < stats.size() ? stats[index] : 0;
}

int32_t UpgradeLevelsSum(const PersistentVorganStats& stats) {
    int32_t sum = 0;
    for (int32_t level : {stats.magnetLevel, stats.speedLevel, stats.firebreathLevel, stats.rageLevel,
                          stats.hpLevel, stats.timerLevel, stats.hpRefillLevel}) {
        AddToCount(sum, level);
    }
    return sum;
}

void RefreshMonsterCoins() {
    // The monster is looked up on each call; with no player or no collider script the HUD is left
    // as it is.
    engine::GameObject* player = MonsterSelector::Player();
    if (auto* monster = player ? player->GetComponent<PlayerColliderScript>() : nullptr)
        monster->UpdateCoins();
}

}  // namespace

void UIIngameWin::OnEnable() {
    videoClosed = AdManager::onRewardedVideoClosedCallback.Add(
        [this](bool isFinished) { OnRewardedVideoClosed(isFinished); });
    videoFinished = AdManager::onRewardedVideoFinishedCallback.Add([this] { OnRewardedVideoFinished(); });
}

void UIIngameWin::OnDisable() {
    // Both subscriptions end with the window, as their callbacks hold a plain pointer to it.
    videoClosed.Cancel();
    videoFinished.Cancel();
}

void UIIngameWin::OnInit() {
    // A level ends once: a second call (a late hit on a fallen monster) must not pay it again.
    if (IsActive()) return;
    // LevelEnd runs without ShowResult, so the exit uses the isWin left from before, which starts
    // as false.
    if (LevelDataClass::levelMode == LevelModeEnum::free) {
        LevelEnd();
        return;
    }
    // Must come before FillTasks: the rate prompt inside it may set the flag, and a reset
    // afterwards would lose that.
    skipInterstitialOnce = false;
    // Found before ResetX2ButtonText, which writes to this label.
    x2ButtonText = x2Button ? x2Button->GetComponentInChildren<engine::Text>(true) : nullptr;
    if (auto* label = x2Multiplier ? x2Multiplier->GetComponentInChildren<engine::Text>(true) : nullptr)
        label->text = fmt::format("X{0}", RewardedVideoMultiplier);
    ResetX2ButtonText();
    FillTasks();
    ShowResult();
}

void UIIngameWin::FillTasks() {
    LevelManager* levels = LevelManager::Instance();
    if (!levels) return;
    PersistentDataManager* record = PersistentDataManager::Instance();
    const LevelModeEnum mode = LevelDataClass::levelMode;
    const std::optional<size_t> column = TimedColumn(mode);
    const Level& level = levels->GetCurrentLevel();
    const int32_t levelIndex = levels->currentLevel;
    PersistentLevelData* progress = nullptr;
    // A level outside the saved list gets no stars, but its rewards are still added up and paid.
    if (record && levelIndex >= 0 && levelIndex < static_cast<int32_t>(record->levelData.size())) {
        progress = &record->levelData[levelIndex];
    } else if (record) {
        engine::Debug::LogWarning(
            fmt::format("No saved progress for level {}: its stars are not kept", levelIndex));
    }
    std::vector<bool>* stars = progress ? StarsOf(*progress, mode) : nullptr;
    bool* enemyStar = progress ? EnemyStarOf(*progress, mode) : nullptr;

    rewardTotal = 0;
    int32_t bonus = 0;
    size_t met = 0;
    for (size_t k = 0; k < level.tasks.size(); ++k) {
        const LevelTask& task = level.tasks[k];
        if (!column && mode != LevelModeEnum::free)
            engine::Debug::LogWarning(fmt::format("Bad level mode: {}", static_cast<int32_t>(mode)));
        int32_t target = ByColumn(column, task.count, task.countHM1, task.countHM2);
        std::string line = fmt::format("{0} {1} {2}", TaskVerb(task.type), target, ToString(task.type));
        // The first level's first task is the level itself.
        if (k == 0 && task.type == LevelTaskType::Radiation && levelIndex == 0 &&
            mode == LevelModeEnum::normal) {
            line = "Complete level";
            // With a target of 0 the task is met however little radiation was collected, so
            // finishing the level is enough.
            target = 0;
        }
        const bool taskMet = Counted(levels->stats, task.type) >= target;
        int32_t income = 0;
        if (taskMet) {
            // Counted in every mode, while stars and income need a timed column.
            met += 1;
            if (column) {
                if (stars) SetStar(*stars, k);
                income = ByColumn(column, task.reward, task.rewardHM1, task.rewardHM2);
                AddToCount(rewardTotal, income);
            }
        }
        // Left empty without a column, which tells AddRow not to touch the star image. Otherwise
        // it shows the saved flag, so a star from an earlier run stays lit even if the task was
        // missed this time.
        std::optional<bool> star;
        if (column) star = stars && StarFlag(*stars, k);
        AddRow(line, static_cast<int32_t>(task.type), taskMet, income, star);
    }

    const bool enemiesMet = LevelDataClass::enemiesDestroyed >= LevelDataClass::enemiesCount;
    int32_t enemiesIncome = 0;
    if (enemiesMet) {
        met += 1;
        if (column) {
            // The star is set and not cleared here, so a later run that misses enemies keeps it.
            if (enemyStar) *enemyStar = true;
            enemiesIncome = ByColumn(column, level.enemiesTaskReward, level.enemiesTaskRewardHM1,
                                     level.enemiesTaskRewardHM2);
            AddToCount(rewardTotal, enemiesIncome);
        }
    }
    std::optional<bool> enemyStarShown;
    if (column) enemyStarShown = enemyStar && *enemyStar;
    AddRow(fmt::format("Eliminate {} enemies", LevelDataClass::enemiesCount),
           static_cast<int32_t>(LevelTaskType::Enemies), enemiesMet, enemiesIncome, enemyStarShown);

    // The enemy check counts as one more task: a level with 3 tasks needs 4 met for the bonus.
    if (met >= level.tasks.size() + 1) {
        bonus = ByColumn(column, level.allTasksReward, level.allTasksRewardHM1, level.allTasksRewardHM2);
        if (bonusText) bonusText->color = kGreen;
    }
    if (bonusText) bonusText->text = fmt::format("All tasks complete bonus: {}", bonus);
    AddToCount(rewardTotal, bonus);

    // Each pickup already paid one unit; the summary pays the radiation once more.
    const int32_t radiation = LevelDataClass::radCollected;
    if (radCollectedText) {
        radCollectedText->text = fmt::format("Radiation collected: {}", radiation);
        if (radiation >= 1) radCollectedText->color = kGreen;
    }
    // Example: tasks 150, enemies 50, bonus 100 and 30 radiation make a total of 330.
    AddToCount(rewardTotal, radiation);

    if (totalText) {
        if (rewardTotal >= 1) totalText->color = kGreen;
        totalText->text = fmt::format("Total: {}", rewardTotal);
    }
    if (totalX2Text) totalX2Text->SetActive(false);
    // Starts at 21. TryShowRateUs may save the record before the payout below, so the later save
    // is still needed to keep the coins.
    if (radiation > 20) TryShowRateUs();
    if (x2Button) {
        x2Button->gameObject()->SetActive(true);
        // Without a reward there is nothing to multiply, so the offer stays off.
        x2Button->interactable = rewardTotal > 0;
    }

    // Paid before the HUD refresh, so that the refresh can show the new count.
    if (record) AddToCount(record->coinCount, rewardTotal);
    RefreshMonsterCoins();
    if (record) record->Save();  // stars and currency together

    // Sent after the stars were set, so the star count includes this level's. Without a record
    // both upgrades and stars are sent as 0.
    engine::CustomEvent(fmt::format("level{}_end", levelIndex),
                        {{"reward", rewardTotal},
                         {"time", engine::Time::timeSinceLevelLoad()},
                         {"upgrades", record ? UpgradeLevelsSum(record->vorganStats) : 0},
                         {"stars", record ? record->GetStarsCount() : 0}});
}

void UIIngameWin::AddRow(const std::string& line, int32_t imageIndex, bool met, int32_t income,
                         std::optional<bool> star) {
    // Without a template or container no rows appear; the payout does not depend on them.
    if (!widgetTemplate || !tasksContainer) return;
    engine::GameObject* object = engine::Instantiate(widgetTemplate, tasksContainer.get());
    auto* row = object ? object->GetComponent<UITaskStatWidget>() : nullptr;
    if (!row) {
        engine::Debug::LogWarning("The summary row template has no UITaskStatWidget");
        return;
    }
    if (row->imgTask && _uILevelTaskText) {
        const std::vector<engine::SpritePtr>& images = _uILevelTaskText->taskImages;
        // The task type's number picks the picture, and a number outside the list clears the
        // sprite.
        row->imgTask->sprite = imageIndex >= 0 && imageIndex < static_cast<int32_t>(images.size())
                                   ? images[imageIndex]
                                   : nullptr;
    }
    if (row->taskText) {
        row->taskText->text = line;
        row->taskText->color = met ? kGreen : kRed;
    }
    if (row->incomeText) {
        row->incomeText->text = fmt::format(" {}", income);
        if (met) row->incomeText->color = kGreen;
    }
    if (row->doneImage) row->doneImage->SetActive(met);
    // An unmet row leaves the failed image as the template has it.
    if (met && row->failedImage) row->failedImage->SetActive(false);
    if (star && row->starImage) row->starImage->SetActive(*star);
}

void UIIngameWin::ResetX2ButtonText() {
    if (x2ButtonText) x2ButtonText->text = fmt::format("x{0} income", RewardedVideoMultiplier);
}

void UIIngameWin::OnRewardedWatchClick() {
    engine::CustomEvent("rewarded_x2_button_clicked");
    // Off at once, so a second tap cannot ask for another video.
    if (x2Button) x2Button->interactable = false;
    AdManager* ads = AdManager::Instance();
    if (ads && ads->IsRewardedVideoLoaded()) {
        // Both flags are set before the coroutine and the video start: ShowX2Text stops waiting as
        // soon as it finds this one false, and a finished report is ignored while
        // multiplierPending is false.
        waitForRewardedVideoResultFlag = true;
        multiplierPending = true;
        StartCoroutine(ShowX2Text());
        engine::CustomEvent("rewarded_x2_displayed");
        ads->ShowRewardedVideo();
        return;
    }
    engine::CustomEvent("rewarded_x2_not_loaded");
    if (x2ButtonText) x2ButtonText->text = "Loading Ads...";
    // The button is off by now; this wait turns it on again when a video is loaded.
    StartCoroutine(WaitLoadingAds());
}

engine::Coroutine UIIngameWin::WaitLoadingAds() {
    const engine::Ref<AdManager> ads(AdManager::Instance());
    engine::WaitForSecondsRealtime second(1);
    // Without an ad manager the loop does not run, and the button stays off with its loading text.
    while (ads) {
        if (ads->IsRewardedVideoLoaded()) {
            if (x2Button) x2Button->interactable = true;
            ResetX2ButtonText();
            co_return;
        }
        co_await second;
    }
}

engine::Coroutine UIIngameWin::ShowX2Text() {
    engine::WaitForSecondsRealtime second(1);
    while (waitForRewardedVideoResultFlag) {
        engine::Debug::Log("ShowX2Text tick");
        co_await second;
    }
    engine::Debug::Log("ShowX2Text waiting done");
    // After a video closed early the total on screen stays at the single amount.
    if (!isRewardedVideoWatched) co_return;
    engine::Debug::Log("X2 radiation text");
    // Multiplied in 64 bits: a total of 1,500,000,000 times 2 would not fit in 32.
    if (totalText) totalText->text = fmt::format("Total: {}", int64_t{rewardTotal} * RewardedVideoMultiplier);
    if (totalX2Text) totalX2Text->SetActive(true);
}

void UIIngameWin::OnRewardedVideoClosed(bool isFinished) {
    waitForRewardedVideoResultFlag = false;
    // A full watch leaves multiplierPending set, so the payment still comes if the finished report
    // arrives after this one.
    isRewardedVideoWatched = isFinished;
    if (!isFinished) multiplierPending = false;  // closed early: a late report of its end pays nothing
}

// Pays only for the video this window asked for, and once: the network may report a finished video
// twice, and other windows' videos raise the same event.
void UIIngameWin::OnRewardedVideoFinished() {
    if (!multiplierPending) return;
    // Cleared before paying, so a repeated report stops at the test above.
    multiplierPending = false;
    engine::Debug::Log("X2 radiation bonus!");
    // With a total of 400 and a multiplier of 3, the loop adds 400 twice, which makes 1200 with
    // the summary's own payment.
    if (PersistentDataManager* record = PersistentDataManager::Instance()) {
        // The summary paid the total once; the video pays the rest of the multiple.
        for (int32_t paid = 1; paid < RewardedVideoMultiplier; ++paid)
            AddToCount(record->coinCount, rewardTotal);
        record->Save();
    }
    // Set here too, so ShowX2Text can show the multiplied total even if the closed report has not
    // come yet.
    waitForRewardedVideoResultFlag = false;
    isRewardedVideoWatched = true;
    engine::Debug::Log("skipInterstitialOnce = true");
    // The next way out skips its interstitial and clears the flag in OnLevelFinish.
    skipInterstitialOnce = true;
}

void UIIngameWin::TryShowRateUs() {
    PersistentDataManager* record = PersistentDataManager::Instance();
    if (!record || !record->MayShowRateUs()) return;
    engine::CustomEvent("rate_us", {{"times_asked", record->askedRateUsCount}});
    engine::Debug::Log("Eligible to show RateUs!");
    skipInterstitialOnce = true;
    // Marked and saved before the prompt opens, so leaving without an answer still counts as
    // asked.
    record->askedRateUs = true;
    AddToCount(record->askedRateUsCount, 1);
    record->Save();
    ShowRateUs();
}

void UIIngameWin::ShowRateUs() {
    if (windowRateUS) windowRateUS->SetActive(true);
}

void UIIngameWin::OnClickRateUs() {
    // askedRateUs keeps the true that TryShowRateUs saved; declining is what clears it.
    engine::Application::OpenStorePage();
    if (windowRateUS) windowRateUS->SetActive(false);
}

// Declined for now: the prompt may come back once the stars reach the next threshold.
void UIIngameWin::OnClickNoThanks() {
    if (PersistentDataManager* record = PersistentDataManager::Instance()) {
        record->askedRateUs = false;
        record->Save();
    }
    if (windowRateUS) windowRateUS->SetActive(false);
}

}  // namespace Marnivo
