#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Selectable;

// Taps the interface as a finger would, headless. A tap reaches a button or toggle only when it is
// shown (active, enabled, not in a group of alpha 0), takes touches (no group above lets them pass
// through), is interactable, lies on the screen and is not wholly covered by touch-catching graphics
// drawn after it. Drawing order is hierarchy order: a parent before its children, siblings in order,
// root objects in the world's order. A control's own pictures and labels are part of it; a control
// inside it (a lock button over a level button) takes the taps where it lies.
class UIDriver {
public:
    struct Control {
        Selectable* control = nullptr;
        std::string path;   // object names from the root, joined by '/'
        std::string label;  // its first shown text, or its object's name
    };

    // Every button and toggle a tap would reach now, in drawing order.
    static std::vector<Control> Pressable();
    // Why a tap cannot reach it now; nullopt when it can.
    static std::optional<std::string> WhyNotPressable(const Selectable& control);
    // Taps it when a tap reaches it; otherwise does nothing and returns why not.
    static std::optional<std::string> Press(Selectable& control);
    // The control a tap at `point` (screen pixels, y up) reaches: the one owning the topmost
    // touch-catching picture there, when it is pressable now. Null when that picture belongs to no
    // control (a backdrop), when its control cannot be pressed, or when nothing is there.
    static Selectable* At(Vector2 point);
    // Taps what a tap at `point` reaches; does nothing when it reaches nothing.
    static bool PressAt(Vector2 point);
    // What a player reads now, in drawing order: the shown texts drawn after the last picture that
    // hides the whole screen behind it (a window's backdrop, a menu's background).
    static std::vector<std::string> ShownTexts();
    // Controls, shown or not, whose path is `path` or ends with "/" + `path`.
    static std::vector<Selectable*> Find(std::string_view path);

    static std::string PathOf(const GameObject& object);
    static std::string LabelOf(const Selectable& control);

private:
    // With the drawing order already at hand: a listing asks for every control at once.
    static std::optional<std::string> WhyNotPressable(const Selectable& control,
                                                      const std::vector<GameObject*>& order);
};

}  // namespace engine
