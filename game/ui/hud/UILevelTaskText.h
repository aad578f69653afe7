#pragma once

#include "engine/core/Behaviour.h"

namespace Marnivo {

// The HUD's task display. The countdown switches it to the enemies task when the time is up.
class UILevelTaskText : public engine::Behaviour {
public:
    void ShowEnemiesTask();
    bool showingEnemiesTask() const { return showingEnemiesTask_; }

private:
    bool showingEnemiesTask_ = false;
};

}  // namespace Marnivo
