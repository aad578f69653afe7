#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Marnivo {

class CoinPurchase;
class UIMapScreen;
struct HelperUpgradeStruct;
struct PersistentVorganStats;
struct UpgradeTables;

// One row of the upgrade window: the upgrade's level out of its highest, a progress bar, for some
// rows the current value and the next level's gain, and a buy button with the next level's price.
// The rows differ only in what they read and write; see UpgradeRows.h.
class UIBuyUpgradeWidget : public engine::Behaviour {
public:
    engine::Ref<engine::Image> progressImage;  // optional
    engine::Ref<engine::Button> buyButton;     // its object is hidden once the upgrade is complete
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Text> levelText;
    std::string valueDesc;   // unit word written after shown values
    int32_t valueStart = 0;  // linear rows: value shown at level 0
    int32_t valueMax = 0;    // linear rows: value shown at the highest level
    engine::Ref<engine::Text> valueText;
    engine::Ref<engine::Text> valueAddText;
    int32_t upgradePrice = 0;      // the next level's price, as of the last refresh
    bool upgradeComplete = false;  // the highest level is reached, as of the last refresh
    engine::Ref<UIMapScreen> uiMapScreen;

    // The buy button: the not-enough-currency window when the balance is short, else the purchase.
    void OnBuyPressed();
    // Takes the next level's price, raises the level and saves, all or nothing; then the map screen
    // refreshes every row.
    virtual void ApplyUpgrade();
    virtual void RefreshWidget();

protected:
    enum class ValueDisplay {
        None,
        Table,   // the value table's entry at the shown level, and the gain to the next entry
        Linear,  // evenly spread from valueStart to valueMax over the price list
    };
    struct Row {
        int32_t PersistentVorganStats::*level;
        HelperUpgradeStruct UpgradeTables::*table;  // its price list; the values for table rows
        ValueDisplay display;
        bool capShownLevel;  // the level may pass the price list (fire breath through rage purchases)
        const char* analyticsEvent;
        int32_t PersistentVorganStats::*alsoRaised = nullptr;  // another level raised with each purchase
    };
    explicit UIBuyUpgradeWidget(const Row& row) : row_(row) {}

private:
    // The next level's price; none when the highest level is reached (or the records are missing).
    std::optional<int32_t> NextPrice() const;
    CoinPurchase Purchase() const;
    void ShowValues(const HelperUpgradeStruct& table, int32_t shownLevel, int32_t levels);

    Row row_;
};

}  // namespace Marnivo
