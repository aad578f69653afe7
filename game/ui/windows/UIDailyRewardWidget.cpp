/*
 * Compares the tile's own rung with the current one and sets the frames, check mark, label and
 * amount from the result. Parts that are not linked are skipped.
 */
#include "game/ui/windows/UIDailyRewardWidget.h"

#include <string>

namespace Marnivo {

void UIDailyRewardWidget::Show(int32_t currentDay, int32_t rewardValue) {
    const bool current = day == currentDay;
    const bool claimed = day < currentDay;
    if (frame_ac) frame_ac->SetActive(current);
    if (frame_in) frame_in->SetActive(!current);
    if (checkMark) checkMark->SetActive(claimed);
    if (dayText) {
        // Rungs count from 0 and labels from 1, so rung 0 reads "Day 1".
        dayText->text = "Day " + std::to_string(day + 1);
        dayText->color = current ? colorCurrent : day > currentDay ? colorNext : colorTaken;
    }
    if (valueText) {
        valueText->text = std::to_string(rewardValue);
        // A claimed tile shows its check mark in place of the amount.
        valueText->gameObject()->SetActive(!(checkMark && claimed));
    }
}

}  // namespace Marnivo
