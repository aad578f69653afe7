/*
 * Opens an SDL window with an OpenGL context and Dear ImGui, swaps finished frames onto the
 * display and reads pixels back as pictures. Open builds the object step by step and the
 * destructor undoes the steps that were reached. A frame has to be read back before Show, since a
 * swap leaves the back buffer undefined.
 */
#include "app/window/Desktop.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <algorithm>
#include <ostream>

#include "app/window/GlHeaders.h"

namespace vorgan {

namespace {

constexpr float kFontPixels = 48;  // drawn scaled to each text's size
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace

std::unique_ptr<Desktop> Desktop::Open(int width, int height, bool hidden, std::ostream& errors) {
    // Owned from the start, so that an early return below closes whatever is already open.
    std::unique_ptr<Desktop> desktop(new Desktop());
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        errors << "No window: " << SDL_GetError() << "\n";
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they are set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    const Uint32 flags = SDL_WINDOW_OPENGL | (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
    desktop->window_ =
        SDL_CreateWindow("vorgan", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (desktop->window_) desktop->context_ = SDL_GL_CreateContext(desktop->window_);
    if (!desktop->context_) {
        errors << "No OpenGL 3.3 window: " << SDL_GetError() << "\n";
        return nullptr;
    }
    SDL_GL_SetSwapInterval(1);  // the display's rate

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    desktop->imgui_ = true;
    // Keeps ImGui from writing its imgui.ini file into the working directory.
    ImGui::GetIO().IniFilename = nullptr;
    // Probed first, because ImGui asserts on a font file it cannot open; its built-in font then
    // takes over.
    if (SDL_RWops* file = SDL_RWFromFile(kFontFile, "rb")) {
        SDL_RWclose(file);
        desktop->font_ = ImGui::GetIO().Fonts->AddFontFromFileTTF(kFontFile, kFontPixels);
    }
    if (!desktop->font_) desktop->font_ = ImGui::GetIO().Fonts->AddFontDefault();
    ImGui_ImplSDL2_InitForOpenGL(desktop->window_, desktop->context_);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    return desktop;
}

Desktop::~Desktop() {
    // Open has no return between setting this flag and starting both backends, so it stands for
    // all three. The OpenGL backend frees its GL objects, which needs the context still alive.
    if (imgui_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

void Desktop::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void Desktop::Show() {
    SDL_GL_SwapWindow(window_);
}

Picture Desktop::ReadBack(int width, int height) const {
    Picture picture{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
    // GL reads rows from the bottom.
    const size_t row = static_cast<size_t>(width) * 4;
    // Swaps each row with its mirror: of 720 rows, 0 with 719 and so on to 359 with 360. An odd
    // middle row stays put.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(picture.rgba.begin() + y * row, picture.rgba.begin() + (y + 1) * row,
                         picture.rgba.begin() + (height - 1 - y) * row);
    // Every fourth byte is alpha, which blending can leave below 255; the picture is made opaque.
    for (size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
    return picture;
}

}  // namespace vorgan
