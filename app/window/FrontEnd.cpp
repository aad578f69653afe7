/*
 * Shows a running game in the desktop window and turns the user's events into pauses, clicks and
 * quitting. Watch subscribes to the end of a runtime's frames; each one then advances the run's
 * clock and lets the bot and the audio follow. After that a run with a screenshot only checks
 * whether its picture is due, while any other run presents, holds and paces the frame. The run's
 * seconds add up across runtimes, and both the pacing and the picture's due time rest on them.
 */
#include "app/window/FrontEnd.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "app/LevelEndBot.h"
#include "app/window/Desktop.h"
#include "app/window/KeyboardInput.h"
#include "app/window/PngFile.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIDriver.h"
#include "game/core/PersistentDataManager.h"
#include "game/ui/windows/UIIngameEnd.h"

namespace vorgan {

namespace {

constexpr int kInterfaceHeight = 1080;          // the height the interface is laid out for
constexpr double kLongestLag = 0.1;             // behind the clock by more (a stall, a pause): not caught up
constexpr Uint32 kStillFrameMilliseconds = 16;  // a frame shown again while the game stands still

// The interface keeps its layout height; its width follows the window's shape.
void FitInterface(int width, int height) {
    // A 1600x900 window gives an interface of 1920x1080. A height of 0 would divide by zero, so
    // the width is then taken as it is.
    const int interfaceWidth = height > 0 ? width * kInterfaceHeight / height : width;
    engine::Screen::SetResolution(interfaceWidth, kInterfaceHeight);
}

float InterfaceScale(int height) {
    return static_cast<float>(height) / static_cast<float>(kInterfaceHeight);
}

double WallSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

FrontEnd::FrontEnd(Desktop& desktop, const WindowOptions& options)
    : desktop_(desktop), options_(options), painter_(desktop.font()), behind_(WallSeconds()) {}

void FrontEnd::Watch(engine::Runtime& runtime) {
    // Carries the total over to the next runtime: after 100 s, one first seen at 2 s on its own
    // clock makes 103 s when that clock reads 5.
    earlierRuns_ = runSeconds_;
    watchedSince_ = runtime.clock().unscaledTime;
    int width = 0;
    int height = 0;
    desktop_.DrawableSize(width, height);
    FitInterface(width, height);  // every runtime starts with the default screen
    // A campaign, being a bot with no level, takes neither branch and is only watched.
    if (!options_.bot)
        runtime.SetInputSource(std::make_unique<KeyboardInput>());
    else if (options_.level)
        bot_ = std::make_unique<BotSeat>(options_.mode);
    frames_ = runtime.frameEnded.Add([this, &runtime] { FrameEnded(runtime); });
    if (PictureDue()) TakePicture();
}

void FrontEnd::FrameEnded(engine::Runtime& runtime) {
    runSeconds_ = earlierRuns_ + runtime.clock().unscaledTime - watchedSince_;
    const Marnivo::PersistentDataManager* record = Marnivo::PersistentDataManager::Instance();
    // Once set it stays set, even if a later save succeeds or the instance is gone.
    saveFailed_ = saveFailed_ || (record && record->SaveFailed());
    if (bot_) bot_->Follow(runtime);
    audio_.Follow();
    // Returning here also skips Pace, so a picture run is not slowed to the wall clock.
    if (!options_.screenshot.empty()) {
        if (PictureDue()) TakePicture();
        return;
    }
    const bool endWindowShown = options_.campaign() && OpenEndWindow();
    // Only the change from closed to open sets a deadline. On later frames it is 0, long past, so
    // the same window is not held twice.
    const double holdUntil =
        endWindowShown && !endWindowShown_ ? WallSeconds() + kEndWindowReadingSeconds : 0;
    endWindowShown_ = endWindowShown;
    Present();
    // This loops inside the frame-end callback, so the game cannot tick meanwhile. Present still
    // takes events, which is how a pause ends or the window closes.
    while (open_ && (paused_ || WallSeconds() < holdUntil)) {
        SDL_Delay(kStillFrameMilliseconds);
        Present();
    }
    Pace();
    if (!open_) throw WindowDone{};
}

bool FrontEnd::PictureDue() const {
    return !options_.screenshot.empty() && runSeconds_ >= options_.after;
}

void FrontEnd::TakePicture() {
    Draw(options_.width, options_.height);
    pictureFailed_ = !WritePng(options_.screenshot, desktop_.ReadBack(options_.width, options_.height));
    throw WindowDone{};
}

void FrontEnd::Present() {
    // Events come first, so that a resize or a pause already shows in the frame drawn below.
    for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
    int width = 0;
    int height = 0;
    desktop_.DrawableSize(width, height);
    Draw(width, height);
    desktop_.Show();
}

void FrontEnd::Handle(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
    if (event.type == SDL_QUIT) open_ = false;
    // A held key sends repeats, which would flip the pause on and off.
    if (event.type == SDL_KEYDOWN && !event.key.repeat) {
        if (event.key.keysym.sym == SDLK_ESCAPE) paused_ = !paused_;
        if (event.key.keysym.sym == SDLK_q && paused_) open_ = false;
    }
    // With the bot in the seat you watch: a click would press its buttons.
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT && !paused_ &&
        !options_.bot) {
        int width = 0;
        int height = 0;
        desktop_.DrawableSize(width, height);
        const float scale = InterfaceScale(height);
        // Mouse y counts down from the top, the interface's y up from the bottom. In a window 720
        // high the scale is 2/3, so a click at (400, 180) presses at (600, 810).
        engine::UIDriver::PressAt({static_cast<float>(event.button.x) / scale,
                                   static_cast<float>(height - event.button.y) / scale});
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        FitInterface(event.window.data1, event.window.data2);
}

void FrontEnd::Draw(int width, int height) {
    scene_.Draw(SceneFrame::Collect(), width, height);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImDrawList& draw = *ImGui::GetBackgroundDrawList();
    painter_.Paint(draw, static_cast<float>(height), InterfaceScale(height));
    // Added to the list after the interface, so the dark veil covers it and the text covers the
    // veil.
    if (paused_) {
        const ImVec2 size(static_cast<float>(width), static_cast<float>(height));
        draw.AddRectFilled(ImVec2(0, 0), size, IM_COL32(0, 0, 0, 120));
        draw.AddText(nullptr, 40, ImVec2(size.x / 2 - 70, size.y / 2 - 40), IM_COL32_WHITE, "Paused");
        draw.AddText(nullptr, 24, ImVec2(size.x / 2 - 110, size.y / 2 + 10), IM_COL32_WHITE,
                     "Esc: play on   Q: quit");
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// Frames that come faster than their clock (the campaign ticks a fixed step) wait for it.
void FrontEnd::Pace() {
    // The sum is the wall time at which this frame is due. A frame 0.02 s early sleeps 20 ms; one
    // 0.05 s late is left for quicker frames to make up; one 0.5 s late moves behind_ on by 0.5 s,
    // so the game does not race to catch up.
    const double ahead = runSeconds_ + behind_ - WallSeconds();
    if (ahead > 0)
        SDL_Delay(static_cast<Uint32>(ahead * 1000));
    else if (ahead < -kLongestLag)
        behind_ -= ahead;
}

}  // namespace vorgan
