#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <SDL.h>
#include <filesystem>
#include <iostream>

#include "app/GameSession.h"
#include "app/window/GlHeaders.h"
#include "app/window/SceneFrame.h"
#include "app/window/SceneRenderer.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// One frame of the first bundled level, ten seconds in, read from the scene and drawn in a hidden
// 1280 x 720 window; glFinish makes the software renderer's work part of the frame. Run it under
// Xvfb with LIBGL_ALWAYS_SOFTWARE=1 for the software renderer's figure.
void BM_WindowLevelFrame(benchmark::State& state) {
    engine::Debug::SetStderrEnabled(false);
    vorgan::SessionOptions options;
    options.dataFolder = bench_support::BenchFolder("window");
    options.scenes.autopilot = true;
    auto session = vorgan::GameSession::Open(options, std::cerr);
    if (!session || !session->Launch()) {
        state.SkipWithError("the game did not start");
        return;
    }
    session->runtime().RunFor(10);

    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display for a window");
        return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window =
        SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        state.SkipWithError("no OpenGL 3.3 context");
    } else {
        {
            vorgan::SceneRenderer renderer;
            size_t boxes = 0;
            for (auto _ : state) {
                const vorgan::SceneFrame frame = vorgan::SceneFrame::Collect();
                renderer.Draw(frame, kWidth, kHeight);
                glFinish();
                boxes = frame.boxes.size();
            }
            state.counters["boxes"] = static_cast<double>(boxes);
            state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        }
        SDL_GL_DeleteContext(context);
    }
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    std::filesystem::remove_all(options.dataFolder);
}
BENCHMARK(BM_WindowLevelFrame)->Unit(benchmark::kMillisecond);

}  // namespace
