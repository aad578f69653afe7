#pragma once

#include <iosfwd>
#include <memory>

#include "app/window/PngFile.h"

struct ImFont;
struct SDL_Window;

namespace vorgan {

// The desktop's side of the window: the SDL window with its OpenGL 3.3 core context and Dear ImGui
// on it, closed in the right order.
class Desktop {
public:
    // Null, with the reason on `errors` ("No window: ..." or "No OpenGL 3.3 window: ..."), when no
    // such window can be opened here. A hidden window is never shown; its pictures can still be read.
    static std::unique_ptr<Desktop> Open(int width, int height, bool hidden, std::ostream& errors);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    ImFont* font() const { return font_; }
    // The size in pixels of what is drawn, which follows the window as it is resized.
    void DrawableSize(int& width, int& height) const;
    void Show();  // the frame just drawn, at the display's rate
    Picture ReadBack(int width, int height) const;

private:
    Desktop() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool imgui_ = false;
    ImFont* font_ = nullptr;
};

}  // namespace vorgan
