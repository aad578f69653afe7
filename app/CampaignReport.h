#pragma once

#include <map>
#include <string>

namespace vorgan {

// What a campaign did, for the designer: progress, money, launches and time.
struct CampaignReport {
    int levelCount = 0;                        // levels in the catalogue
    std::map<std::string, int> levelsCleared;  // by mode: levels whose enemies star the record holds
    int lastLevelReached = -1;                 // highest level index played in normal; -1: none
    bool finished = false;                     // the last level was cleared in normal
    std::string stoppedBy;                     // "last level cleared", "days over" or "no level left to try"
    int stars = 0;
    int levelsPlayed = 0, levelsWon = 0;
    int currencyEarned = 0, currencySpent = 0, currencyHeld = 0;
    std::map<std::string, int> upgradesBought;  // by upgrade row
    int rageBundlesBought = 0;
    int dailyGifts = 0;
    int lootboxesOpened = 0, revives = 0, x3Videos = 0;
    std::string monster;  // the monster played at the end
    int launches = 0;
    bool saved = true;    // every save of the record reached the disk
    double gameTime = 0;  // seconds of game time in levels
    double wallTime = 0;  // seconds the run took on this machine

    std::string ToJson() const;
    std::string Describe() const;
};

}  // namespace vorgan
