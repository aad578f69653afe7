/*
 * Provides the building blocks for interface objects, their placement and window buttons. Every
 * object starts in UiObject, which gives it the rectangle that PlaceUi and StretchUi later fill
 * in; the richer helpers are layered on top of it.
 */
#include "content/UiObject.h"

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Marnivo {

engine::GameObject* UiObject(const char* name, engine::GameObject* parent) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->AddComponent<engine::RectTransform>();
    return object;
}

engine::Text* UiText(const char* name, engine::GameObject* parent, const std::string& text) {
    auto* label = UiObject(name, parent)->AddComponent<engine::Text>();
    label->text = text;
    return label;
}

engine::GameObject* UiImage(const char* name, engine::GameObject* parent, const std::string& sprite) {
    engine::GameObject* object = UiObject(name, parent);
    UiSprite(object, sprite);
    return object;
}

engine::Image* UiSprite(engine::GameObject* object, const std::string& sprite) {
    auto* image = object->AddComponent<engine::Image>();
    // Just the name is stored in a new Sprite; nothing is looked up or loaded here, so a wrong
    // name goes unnoticed at this point.
    image->sprite = std::make_shared<const engine::Sprite>(engine::Sprite{sprite});
    return image;
}

engine::Button* UiButton(const char* name, engine::GameObject* parent, const std::string& caption) {
    engine::GameObject* object = UiObject(name, parent);
    UiText("Text", object, caption);
    return object->AddComponent<engine::Button>();
}

engine::Button* UiWindowButton(const char* name, engine::GameObject* parent, const std::string& caption,
                               engine::Ref<UIBaseWindow> window, std::function<void()> action) {
    engine::Button* button = UiButton(name, parent, caption);
    button->onClick.Bind([window, action = std::move(action)] {
        // With the window gone, the click does nothing at all. Actions run only after this test,
        // so those that use the same window may skip a check of their own.
        if (!window) return;
        window->OnClick();
        action();
    });
    return button;
}

engine::Button* UiCloseButton(UIBaseWindow* window, const std::string& caption) {
    const engine::Ref<UIBaseWindow> ref(window);
    return UiWindowButton("ButtonClose", window->gameObject(), caption, ref, [ref] { ref->Hide(); });
}

void UiBackdrop(engine::GameObject* window) {
    StretchUi(UiImage("Background", window, "WindowBackground"));
}

// The object needs a RectTransform, as those from UiObject have. Anchors are left as they were.
void PlaceUi(engine::GameObject* object, float x, float y, float width, float height) {
    auto* rect = object->GetComponent<engine::RectTransform>();
    rect->anchoredPosition = {x, y};
    rect->sizeDelta = {width, height};
}

void StretchUi(engine::GameObject* object) {
    auto* rect = object->GetComponent<engine::RectTransform>();
    // Anchors at opposite corners tie the rectangle to the parent's edges, and the zero size
    // difference makes it exactly as large, whatever the parent's size.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
}

}  // namespace Marnivo
