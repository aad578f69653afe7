#pragma once

#include "engine/core/Behaviour.h"

namespace Marnivo {

// Base of every pop-up window. The game stands still while a window is shown; windows are not
// counted, so hiding any window resumes the game.
class UIBaseWindow : public engine::Behaviour {
public:
    virtual void Show();
    void Hide();
    // The window's own switch, whatever its parents say.
    bool IsActive() const;
    void OnClick();
};

}  // namespace Marnivo
