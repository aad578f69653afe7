#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui/windows/UIBaseWindow.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Marnivo {

// An interface object: a scene object with its rectangle.
engine::GameObject* UiObject(const char* name, engine::GameObject* parent);

// A label under `parent`.
engine::Text* UiText(const char* name, engine::GameObject* parent, const std::string& text = "");
// A picture under `parent`, showing the sprite of that name.
engine::GameObject* UiImage(const char* name, engine::GameObject* parent, const std::string& sprite);
// The sprite of that name shown on `object` itself, which then takes the touches.
engine::Image* UiSprite(engine::GameObject* object, const std::string& sprite);
// A button under `parent`, its caption in a "Text" child; nothing is bound to it yet.
engine::Button* UiButton(const char* name, engine::GameObject* parent, const std::string& caption);

// Where an interface object sits: its centre from the middle of its parent, and its size.
void PlaceUi(engine::GameObject* object, float x, float y, float width, float height);
// Spread over the whole of its parent, as a window or panel is.
void StretchUi(engine::GameObject* object);

// A window's button: a click plays the click sound, then does what the button is for.
engine::Button* UiWindowButton(const char* name, engine::GameObject* parent, const std::string& caption,
                               engine::Ref<UIBaseWindow> window, std::function<void()> action);
// The close button of `window`, under its object: a click plays the click sound, then hides the window.
engine::Button* UiCloseButton(UIBaseWindow* window, const std::string& caption);
// A window's backdrop over the whole window: it takes the touches meant for what lies below.
void UiBackdrop(engine::GameObject* window);

// A window or panel over the whole of `parent`, switched off until it is opened.
template <class Window>
Window* UiWindow(const char* name, engine::GameObject* parent) {
    engine::GameObject* object = UiObject(name, parent);
    StretchUi(object);
    object->SetActive(false);
    return object->AddComponent<Window>();
}

// A window as above, with its backdrop.
template <class Window>
Window* UiBackedWindow(const char* name, engine::GameObject* parent) {
    auto* window = UiWindow<Window>(name, parent);
    UiBackdrop(window->gameObject());
    return window;
}

}  // namespace Marnivo
