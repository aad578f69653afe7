#include "app/window/GameWindow.h"

#include <SDL.h>
#include <algorithm>
#include <iostream>
#include <memory>
#include <string>

#include "app/Campaign.h"
#include "app/ExitCode.h"
#include "app/window/Desktop.h"
#include "app/window/FrontEnd.h"
#include "engine/core/Runtime.h"
#include "game/core/LevelDataClass.h"
#include "game/core/LevelManager.h"

namespace vorgan {

namespace {

constexpr float kFixedFrame = 1.0f / 60.0f;
constexpr float kLongestFrame = 0.1f;  // a stall (dragging the window) is not played as a leap

engine::Subscription PrintScenes(engine::Runtime& runtime) {
    return runtime.scenes().sceneLoaded.Add(
        [](const std::string& name) { std::cout << "scene: " << name << std::endl; });
}

bool StartLevel(const WindowOptions& options) {
    if (!options.level) return true;
    Marnivo::LevelManager* levels = Marnivo::LevelManager::Instance();
    if (!levels) return false;
    Marnivo::LevelDataClass::levelMode = options.mode;
    return levels->LoadLevel(*options.level);
}

// The window's own frames, each as long as the display took for the last one, or at the fixed step
// as fast as they go for a picture. Only the front end ends them, by throwing WindowDone.
[[noreturn]] void TickInWindow(engine::Runtime& runtime, bool fixedStep) {
    Uint64 last = SDL_GetPerformanceCounter();
    while (true) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const auto seconds = static_cast<float>(static_cast<double>(now - last) /
                                                static_cast<double>(SDL_GetPerformanceFrequency()));
        last = now;
        runtime.Tick(fixedStep ? kFixedFrame : std::clamp(seconds, 0.0f, kLongestFrame));
    }
}

// The campaign ticks its own frames, day after day; the front end watches each day's game.
int WatchCampaign(const SessionOptions& session, const WindowOptions& options, FrontEnd& frontEnd) {
    CampaignOptions campaign;
    campaign.session = session;
    engine::Subscription sceneNames;
    campaign.opened = [&](GameSession& game) {
        sceneNames = PrintScenes(game.runtime());
        frontEnd.Watch(game.runtime());
    };
    const std::optional<CampaignReport> report = RunCampaign(campaign, std::cout, false, std::cerr);
    if (!report) return kExitFailed;
    std::cout << report->Describe();
    if (!options.screenshot.empty()) {
        std::cerr << "The campaign was over before its picture was due\n";
        return kExitFailed;
    }
    return 0;
}

}  // namespace

int RunGameWindow(const SessionOptions& sessionOptions, const WindowOptions& options) {
    SessionOptions session = sessionOptions;
    session.scenes.autopilot = options.bot;
    // One game for a level or the keyboard; the campaign opens one a day.
    std::unique_ptr<GameSession> game;
    if (!options.campaign()) {
        game = GameSession::Open(session, std::cerr);
        if (!game) return kExitFailed;
        const int levels = static_cast<int>(game->content().levels.size());
        if (options.level && (*options.level < 0 || *options.level >= levels)) {
            std::cerr << "Level not found: " << *options.level << " (the catalogue has " << levels
                      << " levels)\n";
            return kExitUsage;
        }
    }
    const std::unique_ptr<Desktop> desktop =
        Desktop::Open(options.width, options.height, !options.screenshot.empty(), std::cerr);
    if (!desktop) return kExitFailed;

    FrontEnd frontEnd(*desktop, options);
    int result = kExitOk;
    try {
        if (options.campaign()) {
            result = WatchCampaign(session, options, frontEnd);
        } else {
            const engine::Subscription sceneNames = PrintScenes(game->runtime());
            if (!game->Launch() || !StartLevel(options)) {
                std::cerr << "The game did not start\n";
                return kExitFailed;
            }
            frontEnd.Watch(game->runtime());
            TickInWindow(game->runtime(), !options.screenshot.empty());
        }
    } catch (const WindowDone&) {
        // Closed, quit or pictured: the record holds what the game last saved.
        if (options.campaign() && options.screenshot.empty()) std::cout << "The campaign stops here\n";
        result = frontEnd.pictureFailed() ? kExitFailed : kExitOk;
    }
    if (result == kExitOk && frontEnd.saveFailed()) {
        std::cerr << "The progress of this run could not be saved\n";
        return kExitNotSaved;
    }
    return result;
}

}  // namespace vorgan
