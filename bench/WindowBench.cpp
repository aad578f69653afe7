#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/window/Desktop.h"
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

    std::ostringstream errors;
    const auto desktop = vorgan::Desktop::Open(kWidth, kHeight, true, errors);
    if (!desktop) {
        std::string reason = errors.str();
        while (!reason.empty() && reason.back() == '\n') reason.pop_back();
        state.SkipWithError(reason.c_str());
    } else {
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
    std::filesystem::remove_all(options.dataFolder);
}
BENCHMARK(BM_WindowLevelFrame)->Unit(benchmark::kMillisecond);

}  // namespace
