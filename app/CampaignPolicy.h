#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/RewardBot.h"
#include "content/ContentLoader.h"

namespace vorgan {

// How the campaign bot plays and spends (the bot's rules, not the game's), from a JSON file such as
// {"revive": true, "lootboxes": true, "x3": true, "powers": true, "upgrades": ["hp", "speed"],
//  "rageBundle": 5, "rageReserve": 2, "changeMonster": true, "levelsPerDay": 6, "triesPerMode": 3}
// Every key is optional; the defaults are below.
struct CampaignPolicy {
    RewardPolicy rewards;  // "revive", "lootboxes"
    bool watchX3 = true;   // "x3": the video that triples a level's total
    bool powers = true;    // fire rage and fire breath
    // Upgrade rows bought in turn, one level each round, while the currency lasts.
    std::vector<std::string> upgrades = {"hp", "speed", "rage", "firebreath", "timer", "hpRefill", "magnet"};
    int rageBundle = 5;  // bundle bought while fewer than rageReserve charges are held; 0: none
    int rageReserve = 2;
    bool changeMonster = true;  // play each monster as soon as it unlocks
    int levelsPerDay = 6;       // levels played in one launch of the game
    int triesPerMode = 3;       // attempts at a level and mode that earn no star before it is set aside
};

// The policy in `file`; nullopt when the file is damaged or a value is wrong, each mistake reported on
// `errors` with its field path, as for content.
std::optional<CampaignPolicy> ReadCampaignPolicy(const std::filesystem::path& file,
                                                 std::vector<Marnivo::ContentError>& errors);

}  // namespace vorgan
