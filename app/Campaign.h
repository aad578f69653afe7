#pragma once

#include <functional>
#include <iosfwd>
#include <optional>

#include "app/CampaignPolicy.h"
#include "app/CampaignReport.h"
#include "app/GameSession.h"

namespace vorgan {

struct CampaignOptions {
    SessionOptions session;  // its wall clock (unset: now) is the first day's
    CampaignPolicy policy;
    int days = 30;  // launches of the game, a day of wall clock apart
    // Told of each day's game as it opens, before its launch (a window watches its frames).
    std::function<void(GameSession&)> opened;
};

// Plays the campaign as a person would, only through the game's screens and buttons: one launch a
// day, a few levels each, the next level and mode chosen by the stars, the daily gift claimed, the
// currency spent on upgrades and rage. Stops when the last level is cleared in normal, the days are
// over or no level is left to try. One progress line per level on `progress` (rewritten in place
// when it is a terminal). Nullopt when the game could not be opened or started.
std::optional<CampaignReport> RunCampaign(const CampaignOptions& options, std::ostream& progress,
                                          bool terminal, std::ostream& errors);

}  // namespace vorgan
