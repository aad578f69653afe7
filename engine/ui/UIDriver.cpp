/*
 * Works out what a tap would reach by flattening the object tree into drawing order and comparing
 * screen rectangles. Whether a control can be pressed is settled by a chain of state checks, then
 * by cutting later-drawn graphics out of its visible rectangle until something is left over or
 * nothing is. Lookup by point walks the same order backwards and climbs from the topmost graphic
 * to its control. No state is kept between calls; the order is rebuilt from the current world.
 */
#include "engine/ui/UIDriver.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

// Other selectables, such as a slider, are not pressed by a tap.
bool Tappable(const Selectable& control) {
    return dynamic_cast<const Button*>(&control) || dynamic_cast<const Toggle*>(&control);
}

// An object counts as within itself, since the climb starts at the object and not at its parent.
bool IsWithin(const GameObject& object, const GameObject& ancestor) {
    for (const GameObject* level = &object; level; level = level->parent()) {
        if (level == &ancestor) return true;
    }
    return false;
}

// Where a tap on `object` goes: the nearest control at or above it.
const GameObject* TapReceiver(const GameObject& object) {
    for (const GameObject* level = &object; level; level = level->parent()) {
        if (level->GetComponent<Selectable>()) return level;
    }
    return nullptr;
}

// Parent first, then each child's whole subtree, so anything later in the list is drawn over what
// comes earlier.
void CollectInDrawingOrder(GameObject& object, std::vector<GameObject*>& order) {
    order.push_back(&object);
    for (GameObject* child : object.children()) CollectInDrawingOrder(*child, order);
}

std::vector<GameObject*> DrawingOrder() {
    std::vector<GameObject*> order;
    for (GameObject* root : World::Current().RootObjects()) CollectInDrawingOrder(*root, order);
    return order;
}

// Also demands a rectangle, which lets callers use rectTransform() without testing it again.
bool CatchesTouches(const Graphic& graphic) {
    return graphic.raycastTarget && graphic.isActiveAndEnabled() && graphic.rectTransform() &&
           !CanvasGroup::FirstInEffect(*graphic.gameObject(),
                                       [](const CanvasGroup& group) { return !group.blocksRaycasts; });
}

// Negative sizes count as empty too; Intersection relies on this to report rectangles that do not
// meet.
bool IsEmpty(const Rect& rect) {
    return rect.width <= 0 || rect.height <= 0;
}

// Rectangles apart give a negative size: x spans 0 to 10 and 15 to 20 yield xMin 15 and width -5.
Rect Intersection(const Rect& a, const Rect& b) {
    const float xMin = std::max(a.xMin(), b.xMin());
    const float yMin = std::max(a.yMin(), b.yMin());
    const float xMax = std::min(a.xMax(), b.xMax());
    const float yMax = std::min(a.yMax(), b.yMax());
    return Rect{xMin, yMin, xMax - xMin, yMax - yMin};
}

// What is left of `area` around `cover`: up to four pieces (below, above, left, right).
void Subtract(const Rect& area, const Rect& cover, std::vector<Rect>& pieces) {
    const Rect overlap = Intersection(area, cover);
    if (IsEmpty(overlap)) {
        pieces.push_back(area);
        return;
    }
    // The pieces never overlap: below and above take the full width, left and right only the
    // height of the overlap. A 100 by 100 area at the origin with an overlap from (20, 30) to (60,
    // 70) leaves 100x30 below, 100x30 above, 20x40 on the left and 40x40 on the right.
    const Rect parts[] = {
        {area.xMin(), area.yMin(), area.width, overlap.yMin() - area.yMin()},
        {area.xMin(), overlap.yMax(), area.width, area.yMax() - overlap.yMax()},
        {area.xMin(), overlap.yMin(), overlap.xMin() - area.xMin(), overlap.height},
        {overlap.xMax(), overlap.yMin(), area.xMax() - overlap.xMax(), overlap.height},
    };
    for (const Rect& part : parts) {
        if (!IsEmpty(part)) pieces.push_back(part);
    }
}

std::string GroupName(const CanvasGroup& group) {
    return UIDriver::PathOf(*group.gameObject());
}

// The name of the switched-off object that hides `object` (itself or the highest one above it).
std::string SwitchedOffAbove(const GameObject& object) {
    const GameObject* off = &object;
    for (const GameObject* level = &object; level; level = level->parent()) {
        if (!level->activeSelf()) off = level;
    }
    return UIDriver::PathOf(*off);
}

bool IsShown(const Behaviour& widget) {
    return widget.isActiveAndEnabled() &&
           !CanvasGroup::FirstInEffect(*widget.gameObject(),
                                       [](const CanvasGroup& group) { return group.alpha <= 0; });
}

bool Contains(const Rect& outer, const Rect& inner) {
    return outer.xMin() <= inner.xMin() && outer.yMin() <= inner.yMin() && outer.xMax() >= inner.xMax() &&
           outer.yMax() >= inner.yMax();
}

// The objects from the last shown picture that fills the screen on: what is not hidden.
std::vector<GameObject*> OnTop() {
    std::vector<GameObject*> order = DrawingOrder();
    const Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // Stays at the beginning when no picture fills the screen, so the whole order is returned.
    // Otherwise the last such picture wins, and its own object is included.
    auto top = order.begin();
    for (auto it = order.begin(); it != order.end(); ++it) {
        for (const Image* image : (*it)->GetComponents<Image>()) {
            const auto* rect = image->rectTransform();
            if (rect && IsShown(*image) && Contains(rect->screenRect(), screen)) top = it;
        }
    }
    return std::vector<GameObject*>(top, order.end());
}

}  // namespace

std::vector<std::string> UIDriver::ShownTexts() {
    std::vector<std::string> texts;
    for (GameObject* object : OnTop()) {
        for (const Text* text : object->GetComponents<Text>()) {
            if (IsShown(*text) && !text->text.empty()) texts.push_back(text->text);
        }
    }
    return texts;
}

// Built from the leaf up by prepending: Lock inside Row inside Menu becomes "Menu/Row/Lock".
std::string UIDriver::PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const GameObject* level = object.parent(); level; level = level->parent())
        path = level->name() + "/" + path;
    return path;
}

std::string UIDriver::LabelOf(const Selectable& control) {
    auto shown = [](const Text* text) { return text && text->enabled() && !text->text.empty(); };
    // The caption beside the control comes before texts deeper inside it, such as a badge's count.
    for (const GameObject* child : control.gameObject()->children()) {
        if (const Text* text = child->GetComponent<Text>(); shown(text)) return text->text;
    }
    for (const Text* text : control.GetComponentsInChildren<Text>()) {
        if (shown(text)) return text->text;
    }
    return control.gameObject()->name();
}

std::optional<std::string> UIDriver::WhyNotPressable(const Selectable& control) {
    return WhyNotPressable(control, DrawingOrder());
}

// The first failing check supplies the reason, so the order of the checks decides which cause is
// reported when several apply. The geometry comes last and needs `order` to match the current
// hierarchy.
std::optional<std::string> UIDriver::WhyNotPressable(const Selectable& control,
                                                     const std::vector<GameObject*>& order) {
    const GameObject& object = *control.gameObject();
    if (!Tappable(control)) return "it is not a button or a toggle";
    if (!object.activeInHierarchy()) return "hidden (" + SwitchedOffAbove(object) + " is switched off)";
    if (!control.enabled()) return "hidden (switched off)";
    if (const CanvasGroup* group =
            CanvasGroup::FirstInEffect(object, [](const CanvasGroup& g) { return g.alpha <= 0; }))
        return "hidden (" + GroupName(*group) + " is transparent)";
    if (const CanvasGroup* group =
            CanvasGroup::FirstInEffect(object, [](const CanvasGroup& g) { return !g.blocksRaycasts; }))
        return "touches pass through " + GroupName(*group);
    if (!control.interactable) return std::string("not interactable");
    if (const CanvasGroup* group =
            CanvasGroup::FirstInEffect(object, [](const CanvasGroup& g) { return !g.interactable; }))
        return "not interactable (" + GroupName(*group) + " is not)";
    const auto* rectTransform = control.GetComponent<RectTransform>();
    if (!rectTransform) return std::string("not on the screen (no rectangle)");
    const Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // The parts of the control still open to a tap. It starts as the on-screen part, so a control
    // partly off the screen is judged by what remains visible.
    std::vector<Rect> uncovered;
    if (const Rect onScreen = Intersection(rectTransform->screenRect(), screen); !IsEmpty(onScreen))
        uncovered.push_back(onScreen);
    if (uncovered.empty()) return std::string("not on the screen");

    // Only objects drawn after the control can cover it. The test before the increment keeps the
    // iterator from moving past the end when the object is not in the list.
    auto later = std::find(order.begin(), order.end(), &object);
    if (later != order.end()) ++later;
    for (; later != order.end(); ++later) {
        GameObject* other = *later;
        // Its own pictures and labels take its taps; a control of its own inside it does not.
        if (IsWithin(*other, object) && TapReceiver(*other) == &object) continue;
        for (const Graphic* graphic : other->GetComponents<Graphic>()) {
            if (!CatchesTouches(*graphic)) continue;
            std::vector<Rect> left;
            // Every remaining piece is cut in turn, so several partial covers add up: one graphic
            // over the left half and another over the right half leave nothing, and the reason
            // names the one that took the last piece.
            for (const Rect& piece : uncovered) Subtract(piece, graphic->rectTransform()->screenRect(), left);
            uncovered.swap(left);
            if (uncovered.empty()) return "covered by " + PathOf(*other);
        }
    }
    return std::nullopt;
}

std::optional<std::string> UIDriver::Press(Selectable& control) {
    if (auto reason = WhyNotPressable(control)) return reason;
    if (auto* button = dynamic_cast<Button*>(&control))
        button->Click();
    else if (auto* toggle = dynamic_cast<Toggle*>(&control))
        toggle->Click();
    return std::nullopt;
}

Selectable* UIDriver::At(Vector2 point) {
    const std::vector<GameObject*> order = DrawingOrder();
    // Backwards, so the first graphic containing the point is the one drawn on top.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        for (const Graphic* graphic : (*it)->GetComponents<Graphic>()) {
            if (!CatchesTouches(*graphic)) continue;
            const Rect area = graphic->rectTransform()->screenRect();
            // Points exactly on an edge count as inside.
            if (point.x < area.xMin() || point.x > area.xMax() || point.y < area.yMin() ||
                point.y > area.yMax())
                continue;
            const GameObject* receiver = TapReceiver(**it);
            // A graphic with no control above it still stops the tap, so the search ends here and
            // does not look beneath it.
            if (!receiver) return nullptr;
            for (Selectable* control : receiver->GetComponents<Selectable>()) {
                // One object may carry several controls; the first pressable one is taken. If none
                // is, the tap is swallowed and does not fall through to what lies below.
                if (!WhyNotPressable(*control, order)) return control;
            }
            return nullptr;
        }
    }
    return nullptr;
}

bool UIDriver::PressAt(Vector2 point) {
    Selectable* control = At(point);
    // Press returns a reason on failure and nullopt on success, hence the negation.
    return control && !Press(*control);
}

std::vector<UIDriver::Control> UIDriver::Pressable() {
    std::vector<Control> found;
    const std::vector<GameObject*> order = DrawingOrder();
    for (GameObject* object : order) {
        for (Selectable* control : object->GetComponents<Selectable>()) {
            if (!WhyNotPressable(*control, order))
                found.push_back(Control{control, PathOf(*object), LabelOf(*control)});
        }
    }
    return found;
}

std::vector<Selectable*> UIDriver::Find(std::string_view path) {
    std::vector<Selectable*> found;
    for (GameObject* object : DrawingOrder()) {
        const std::string full = PathOf(*object);
        // A partial path must begin at a '/' boundary: "Play" matches "Menu/Play", where the
        // character at index 9 - 4 - 1 = 4 is '/', but not "Menu/AutoPlay". The size test comes
        // first, so that index cannot wrap below zero.
        const bool matches = full == path || (full.size() > path.size() && full.ends_with(path) &&
                                              full[full.size() - path.size() - 1] == '/');
        if (!matches) continue;
        for (Selectable* control : object->GetComponents<Selectable>()) found.push_back(control);
    }
    return found;
}

}  // namespace engine
