#include "app/window/GameWindow.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <algorithm>
#include <iostream>
#include <memory>

#include "app/window/BotSeat.h"
#include "app/window/GlHeaders.h"
#include "app/window/InterfacePainter.h"
#include "app/window/KeyboardInput.h"
#include "app/window/PngFile.h"
#include "app/window/SceneRenderer.h"
#include "app/window/ToneAudio.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIDriver.h"
#include "game/core/LevelDataClass.h"
#include "game/core/LevelManager.h"

namespace vorgan {

namespace {

constexpr float kFixedFrame = 1.0f / 60.0f;
constexpr float kLongestFrame = 0.1f;   // a stall (dragging the window) is not played as a leap
constexpr float kFontPixels = 48;       // drawn scaled to each text's size
constexpr int kInterfaceHeight = 1080;  // the height the interface is laid out for
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The interface keeps its layout height; its width follows the window's shape.
void FitInterface(int width, int height) {
    const int interfaceWidth = height > 0 ? width * kInterfaceHeight / height : width;
    engine::Screen::SetResolution(interfaceWidth, kInterfaceHeight);
}

float InterfaceScale(int height) {
    return static_cast<float>(height) / static_cast<float>(kInterfaceHeight);
}

Picture ReadBack(int width, int height) {
    Picture picture{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
    // GL reads rows from the bottom.
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(picture.rgba.begin() + y * row, picture.rgba.begin() + (y + 1) * row,
                         picture.rgba.begin() + (height - 1 - y) * row);
    for (size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
    return picture;
}

// The SDL window and its GL context, closed in the right order.
struct Desktop {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    ~Desktop() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

class FrontEnd {
public:
    FrontEnd(GameSession& session, const WindowOptions& options, ImFont* font)
        : session_(session), painter_(font) {
        if (options.bot)
            bot_ = std::make_unique<BotSeat>(options.mode);
        else
            session.runtime().SetInputSource(std::make_unique<KeyboardInput>());
    }

    // Advances the game by one frame of `seconds` unless paused.
    void Step(float seconds) {
        if (paused_) return;
        session_.runtime().Tick(seconds);
        if (bot_) bot_->Follow(session_.runtime());
        audio_.Follow();
    }

    void Draw(int width, int height) {
        scene_.Draw(SceneFrame::Collect(), width, height);
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        ImDrawList& draw = *ImGui::GetBackgroundDrawList();
        painter_.Paint(draw, static_cast<float>(height), InterfaceScale(height));
        if (paused_) {
            draw.AddRectFilled(ImVec2(0, 0), ImVec2(static_cast<float>(width), static_cast<float>(height)),
                               IM_COL32(0, 0, 0, 120));
            draw.AddText(nullptr, 40,
                         ImVec2(static_cast<float>(width) / 2 - 70, static_cast<float>(height) / 2 - 20),
                         IM_COL32_WHITE, "Paused");
        }
        ImGui::Render();
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    }

    // False when the window is to close.
    bool Handle(const SDL_Event& event, int height) {
        ImGui_ImplSDL2_ProcessEvent(&event);
        if (event.type == SDL_QUIT) return false;
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat)
            paused_ = !paused_;
        if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT && !paused_) {
            const float scale = InterfaceScale(height);
            engine::UIDriver::PressAt({static_cast<float>(event.button.x) / scale,
                                       static_cast<float>(height - event.button.y) / scale});
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            FitInterface(event.window.data1, event.window.data2);
        return true;
    }

private:
    GameSession& session_;
    SceneRenderer scene_;
    InterfacePainter painter_;
    ToneAudio audio_;
    std::unique_ptr<BotSeat> bot_;
    bool paused_ = false;
};

bool StartLevel(const WindowOptions& options) {
    if (!options.level) return true;
    Marnivo::LevelManager* levels = Marnivo::LevelManager::Instance();
    if (!levels) return false;
    Marnivo::LevelDataClass::levelMode = options.mode;
    return levels->LoadLevel(*options.level);
}

}  // namespace

int RunGameWindow(const SessionOptions& sessionOptions, const WindowOptions& options) {
    const bool screenshot = !options.screenshot.empty();
    SessionOptions withPilot = sessionOptions;
    withPilot.scenes.autopilot = options.bot;
    auto session = GameSession::Open(withPilot, std::cerr);
    if (!session) return 1;

    Desktop desktop;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::cerr << "No window: " << SDL_GetError() << "\n";
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    const Uint32 flags = SDL_WINDOW_OPENGL | (screenshot ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
    desktop.window = SDL_CreateWindow("vorgan", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                      options.height, flags);
    if (desktop.window) desktop.context = SDL_GL_CreateContext(desktop.window);
    if (!desktop.context) {
        std::cerr << "No OpenGL 3.3 window: " << SDL_GetError() << "\n";
        return 1;
    }
    SDL_GL_SetSwapInterval(1);  // the display's rate

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;
    ImFont* font = SDL_RWFromFile(kFontFile, "rb")
                       ? ImGui::GetIO().Fonts->AddFontFromFileTTF(kFontFile, kFontPixels)
                       : nullptr;
    if (!font) font = ImGui::GetIO().Fonts->AddFontDefault();
    ImGui_ImplSDL2_InitForOpenGL(desktop.window, desktop.context);
    ImGui_ImplOpenGL3_Init("#version 330 core");

    const engine::Subscription sceneNames = session->runtime().scenes().sceneLoaded.Add(
        [](const std::string& name) { std::cout << "scene: " << name << std::endl; });
    int result = 0;
    {
        FitInterface(options.width, options.height);
        FrontEnd frontEnd(*session, options, font);
        if (!session->Launch() || !StartLevel(options)) {
            std::cerr << "The game did not start\n";
            result = 1;
        } else if (screenshot) {
            engine::Runtime& runtime = session->runtime();
            const double start = runtime.clock().unscaledTime;
            while (runtime.clock().unscaledTime - start < options.after) frontEnd.Step(kFixedFrame);
            frontEnd.Draw(options.width, options.height);
            result = WritePng(options.screenshot, ReadBack(options.width, options.height)) ? 0 : 1;
        } else {
            Uint64 last = SDL_GetPerformanceCounter();
            for (bool open = true; open;) {
                int width = 0;
                int height = 0;
                SDL_GL_GetDrawableSize(desktop.window, &width, &height);
                for (SDL_Event event; SDL_PollEvent(&event);) open = frontEnd.Handle(event, height) && open;
                const Uint64 now = SDL_GetPerformanceCounter();
                const auto seconds = static_cast<float>(static_cast<double>(now - last) /
                                                        static_cast<double>(SDL_GetPerformanceFrequency()));
                last = now;
                frontEnd.Step(std::clamp(seconds, 0.0f, kLongestFrame));
                frontEnd.Draw(width, height);
                SDL_GL_SwapWindow(desktop.window);
            }
        }
    }
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    return result;
}

}  // namespace vorgan
