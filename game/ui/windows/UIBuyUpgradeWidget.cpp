/*
 * Sells an upgrade one level at a time and draws its row from the save record. The member pointers
 * in row_ choose the level field and the table, so the same code serves different upgrades. A
 * press runs from OnBuyPressed through the balance check to ApplyUpgrade, which saves and then
 * refreshes through the map screen or, without one, directly. NextPrice is worked out afresh at
 * each step; upgradePrice and upgradeComplete only hold what a refresh found.
 */
#include "game/ui/windows/UIBuyUpgradeWidget.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/platform/CustomEvent.h"
#include "game/core/PersistentDataManager.h"
#include "game/core/UpgradesManager.h"
#include "game/ui/windows/CoinPurchase.h"
#include "game/ui/windows/UIMapScreen.h"
#include "game/ui/windows/UIUpgradeScreen.h"
#include "game/ui/windows/UIWindowNoCoins.h"

namespace Marnivo {

namespace {

// Up to 7 significant digits, no trailing zeros: 2.5, 3, 0.3333333.
std::string Number(float value) {
    return fmt::format("{:.7g}", value);
}

}  // namespace

std::optional<int32_t> UIBuyUpgradeWidget::NextPrice() const {
    const PersistentDataManager* record = PersistentDataManager::Instance();
    const UpgradesManager* tables = UpgradesManager::instance.get();
    if (!record || !tables) return std::nullopt;
    const std::vector<int32_t>& prices = (tables->*row_.table).priceArray;
    const int32_t level = record->vorganStats.*row_.level;
    // The current level is the index of the next price. With five prices, level 4 still finds the
    // last one and level 5 finds none.
    if (level < 0 || level >= static_cast<int32_t>(prices.size())) return std::nullopt;
    return prices[level];
}

// The notice is read over the map, as after a rage purchase, which closes the shop first.
CoinPurchase UIBuyUpgradeWidget::Purchase() const {
    // Without a map screen the purchase still works, only with no windows to open or close.
    if (!uiMapScreen) return CoinPurchase(nullptr, nullptr);
    return CoinPurchase(uiMapScreen->windowNoCoins.get(), uiMapScreen->windowInfo.get(),
                        uiMapScreen->windowUpgrade.get());
}

void UIBuyUpgradeWidget::OnBuyPressed() {
    const PersistentDataManager* record = PersistentDataManager::Instance();
    if (!record) return;
    // The price of the level this press buys, not the one shown by a refresh that may be stale.
    const std::optional<int32_t> price = NextPrice();
    // With no next price the balance check is skipped; ApplyUpgrade then raises nothing and just
    // saves and refreshes.
    if (price && !Purchase().Affordable(*record, *price)) return;
    ApplyUpgrade();
}

void UIBuyUpgradeWidget::ApplyUpgrade() {
    PersistentDataManager* record = PersistentDataManager::Instance();
    if (!record) return;
    if (const std::optional<int32_t> price = NextPrice()) {
        // Copied so that the change carries the member pointers itself and needs nothing from the
        // widget.
        const Row row = row_;
        // Both levels are raised inside the one change, so a failed save takes them back together
        // with the price.
        const bool saved = Purchase().Save(*record, *price, [row](SaveRecord& r) {
            AddToCount(r.vorganStats.*row.level, 1);
            if (row.alsoRaised) AddToCount(r.vorganStats.*row.alsoRaised, 1);
        });
        if (saved) engine::CustomEvent(row_.analyticsEvent);
    } else {
        record->Save();
    }
    if (uiMapScreen) {
        uiMapScreen->UpdateCash();
    } else {
        // RefreshWidget only ever sets this flag, so it has to be cleared before the row is judged
        // again.
        upgradeComplete = false;
        RefreshWidget();
    }
}

void UIBuyUpgradeWidget::RefreshWidget() {
    const PersistentDataManager* record = PersistentDataManager::Instance();
    const UpgradesManager* tables = UpgradesManager::instance.get();
    if (!record || !tables) return;
    const HelperUpgradeStruct& table = tables->*row_.table;
    const int32_t levels = static_cast<int32_t>(table.priceArray.size());
    const int32_t level = record->vorganStats.*row_.level;
    if (const std::optional<int32_t> price = NextPrice()) {
        upgradePrice = *price;
    } else {
        // upgradePrice keeps its last value here, so the flag and not the price must decide about
        // the button and the exclamation mark.
        upgradeComplete = true;
    }
    // With five prices and level 7, a capped row shows "Level: 5/5". The bar and the values use
    // the same capped number.
    const int32_t shown = row_.capShownLevel ? std::min(level, levels) : level;
    if (levelText) levelText->text = fmt::format("Level: {}/{}", shown, levels);
    // A row without prices has nothing to buy: a full bar rather than a division by zero.
    if (progressImage) progressImage->SetFillAmount(levels > 0 ? static_cast<float>(shown) / levels : 1.0f);
    ShowValues(table, shown, levels);

    if (priceText) priceText->text = std::to_string(upgradePrice);
    // The mark is set but not cleared here, so one affordable row is enough and a later row that
    // is too dear does not undo it.
    if (!upgradeComplete && record->coinCount >= upgradePrice && uiMapScreen) {
        uiMapScreen->displayUpgradeExclamation = true;
    }
    if (buyButton) buyButton->gameObject()->SetActive(!upgradeComplete);
}

void UIBuyUpgradeWidget::ShowValues(const HelperUpgradeStruct& table, int32_t shownLevel, int32_t levels) {
    switch (row_.display) {
        case ValueDisplay::None:
            return;
        case ValueDisplay::Table: {
            const float value = table.ValueAt(shownLevel);
            if (valueText) valueText->text = Number(value) + " " + valueDesc;
            // The gain needs an entry after the shown one; at the last entry the label is left as
            // it was.
            if (valueAddText && shownLevel + 1 < static_cast<int32_t>(table.valuesArray.size())) {
                valueAddText->text = "+ " + Number(table.ValueAt(shownLevel + 1) - value) + " " + valueDesc;
            }
            return;
        }
        case ValueDisplay::Linear: {
            // From 100 to 200 over five prices the step is 20, so level 3 shows 160. The casts
            // keep fractions: 10 over four prices gives 2.5. Without prices the step is 0 and the
            // value stays at valueStart.
            const float step =
                levels > 0 ? static_cast<float>(valueMax - valueStart) / static_cast<float>(levels) : 0.0f;
            if (valueText)
                valueText->text =
                    Number(static_cast<float>(valueStart) + step * static_cast<float>(shownLevel)) + " " +
                    valueDesc;
            if (valueAddText) valueAddText->text = "+ " + Number(step) + " " + valueDesc;
            return;
        }
    }
}

}  // namespace Marnivo
