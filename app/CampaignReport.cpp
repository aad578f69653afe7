/*
 * Renders a finished CampaignReport in two forms: indented JSON for programs and a few lines of
 * text for a person. Both only read the fields, so they can be called in any order and as often as
 * needed. The text leaves out `saved`, which appears in the JSON alone.
 */
#include "app/CampaignReport.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace vorgan {

std::string CampaignReport::ToJson() const {
    // The ordered variant keeps keys in the order they are assigned; the plain json type would
    // sort them by name.
    nlohmann::ordered_json json;
    json["levelCount"] = levelCount;
    json["levelsCleared"] = levelsCleared;
    json["lastLevelReached"] = lastLevelReached;
    json["finished"] = finished;
    json["stoppedBy"] = stoppedBy;
    json["stars"] = stars;
    json["levelsPlayed"] = levelsPlayed;
    json["levelsWon"] = levelsWon;
    json["currency"] = {{"earned", currencyEarned}, {"spent", currencySpent}, {"held", currencyHeld}};
    // The map becomes an object with its rows in alphabetical order, or {} when nothing was
    // bought.
    json["upgradesBought"] = nlohmann::ordered_json(upgradesBought);
    json["rageBundlesBought"] = rageBundlesBought;
    json["dailyGifts"] = dailyGifts;
    json["lootboxesOpened"] = lootboxesOpened;
    json["revives"] = revives;
    json["x3Videos"] = x3Videos;
    json["monster"] = monster;
    json["launches"] = launches;
    json["saved"] = saved;
    json["gameTime"] = gameTime;
    json["wallTime"] = wallTime;
    return json.dump(2);
}

std::string CampaignReport::Describe() const {
    std::string cleared;
    for (const auto& [mode, count] : levelsCleared) cleared += fmt::format(" {} {},", mode, count);
    // Each entry adds a leading space and a trailing comma, so " hard1 2, normal 5," loses its
    // last character here. The leading space stays, which is why the format strings below have
    // none after "of {}:" and "bought:".
    if (!cleared.empty()) cleared.pop_back();
    std::string upgrades;
    for (const auto& [row, count] : upgradesBought) upgrades += fmt::format(" {} {},", row, count);
    if (!upgrades.empty()) upgrades.pop_back();
    std::string text =
        fmt::format("campaign over ({}): {}\n", stoppedBy,
                    finished ? "the last level is cleared in normal" : "the last level is not cleared");
    // Level indices count from 0 but people count from 1: index 4 prints as "level 5", and the
    // starting value -1 as "none".
    const std::string reached = lastLevelReached < 0 ? "none" : fmt::format("level {}", lastLevelReached + 1);
    text += fmt::format("  levels cleared of {}:{}; furthest in normal: {}\n", levelCount,
                        cleared.empty() ? " none" : cleared, reached);
    text += fmt::format("  stars: {}; levels played: {}, won: {}\n", stars, levelsPlayed, levelsWon);
    text +=
        fmt::format("  rads: {} earned, {} spent, {} held\n", currencyEarned, currencySpent, currencyHeld);
    text += fmt::format("  upgrades bought:{}; rage bundles: {}; daily gifts: {}\n",
                        upgrades.empty() ? " none" : upgrades, rageBundlesBought, dailyGifts);
    text += fmt::format("  videos: {} lootboxes opened, {} revives, {} rewards tripled; monster: {}\n",
                        lootboxesOpened, revives, x3Videos, monster);
    text +=
        fmt::format("  launches: {}; game time {:.0f} s, wall time {:.1f} s\n", launches, gameTime, wallTime);
    return text;
}

}  // namespace vorgan
