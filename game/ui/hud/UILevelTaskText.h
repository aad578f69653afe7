#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/core/LevelTaskType.h"

namespace Marnivo {

class BuildingsCounterWidget;
class LevelManager;

// The HUD's task display: a counter per task with its icon, progress and star, and one task line that
// the line's animation moves on to the next task. When the time is up the line names the enemies.
class UILevelTaskText : public engine::Behaviour {
public:
    engine::Ref<engine::Text> txt;                              // the headline
    std::vector<engine::Ref<BuildingsCounterWidget>> counters;  // one per task slot, in task order
    engine::Ref<engine::Text> tasksText;        // the task line, animated by an Animator on its object
    std::vector<engine::SpritePtr> taskImages;  // indexed by LevelTaskType

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // Refreshes the counters from the level statistics (indexed by LevelTaskType).
    void UpdateValue(const std::vector<int32_t>& stats, LevelTaskType lastUpdatedStat);
    void CheckNextTask();
    void ShowEnemiesTask();
    bool showingEnemiesTask() const { return showingEnemiesTask_; }

private:
    // Shows the counter of each task with its icon and any star earned before.
    void ShowCounters(const LevelManager& levels);
    BuildingsCounterWidget* CounterFor(size_t task) const;
    void ShowLine(const std::string& line);

    std::vector<std::string> taskStringArray;
    int32_t currentTaskShow = 0;
    bool armyInfoShown = false;
    bool showingEnemiesTask_ = false;  // the enemies are the last line; nothing moves past them
    engine::Subscription statsChanged;
};

}  // namespace Marnivo
