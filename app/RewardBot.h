#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Marnivo {
class UIIngameController;
}  // namespace Marnivo

namespace vorgan {

// Which videos the bot takes (its policy, not the game's rule).
struct RewardPolicy {
    bool revive = true;         // take the revive offer: a free revive, else a video
    bool openLootboxes = true;  // open a picked-up lootbox by video
};

struct LootboxFigures {
    int dropped = 0;
    int picked = 0;
    int opened = 0;
    std::vector<std::map<std::string, int>> granted;  // per opened box: count by bonus type
};

// The bot's rule for the watch-a-video windows (a rule of the bot, not of the game): at the revive
// offer a free revive first, else a video; a picked-up lootbox is opened by video whenever one is
// ready. It taps the windows' own buttons, as a player would.
class RewardBot : public engine::Behaviour {
public:
    RewardPolicy policy;

    void Start() override;
    void Update() override;

    // How the monster came back from its fall: "free", "video", or "no".
    const std::string& revived() const { return revivedBy; }
    // What happened to the level's lootboxes so far.
    LootboxFigures lootboxes() const;

private:
    void DecideRevive();
    void OpenLootbox();

    engine::Ref<Marnivo::UIIngameController> hud;
    std::string revivedBy = "no";
    std::string reviveChoice;  // what was tapped at the offer
    bool reviveOffered = false;
    bool buttonWasShown = false;
    bool videoAsked = false;
    LootboxFigures figures;
};

}  // namespace vorgan
