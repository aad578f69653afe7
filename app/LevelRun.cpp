#include "app/LevelRun.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/GameSession.h"
#include "engine/core/World.h"
#include "game/core/LevelDataClass.h"
#include "game/core/LevelManager.h"
#include "game/core/UITimerController.h"
#include "game/ui/windows/UIIngameLose.h"
#include "game/ui/windows/UIIngameWin.h"

namespace vorgan {

namespace {

constexpr double kMaxLoadSeconds = 60;  // real time a level's loading screen may take

template <class Window>
bool WindowOpen() {
    for (Window* window : engine::FindObjectsOfType<Window>(true)) {
        if (window->IsActive())
            return true;
    }
    return false;
}

std::string TimerLabel() {
    Marnivo::UITimerController* timer = Marnivo::UITimerController::instance.get();
    engine::Text* label = timer ? timer->GetComponent<engine::Text>() : nullptr;
    return label ? label->text : "";
}

}  // namespace

std::string PlayOutcome::ToJson() const {
    nlohmann::ordered_json json;
    json["scenes"] = scenes;
    json["level"] = level;
    json["mode"] = mode;
    json["won"] = won;
    json["gameTime"] = gameTime;
    json["timerLabel"] = timerLabel;
    return json.dump(2);
}

PlayOutcome PlayLevel(GameSession& session, const PlayOptions& options, std::ostream& out) {
    engine::Runtime& runtime = session.runtime();
    PlayOutcome outcome;
    outcome.level = options.level;
    outcome.mode = Marnivo::ToString(options.mode);
    runtime.scenes().sceneLoaded.Add([&](const std::string& name) {
        outcome.scenes.push_back(name);
        out << "scene: " << name << "\n";
    });

    if (!session.Launch())
        return outcome;
    Marnivo::LevelManager* levels = Marnivo::LevelManager::Instance();
    if (!levels)
        return outcome;
    Marnivo::LevelDataClass::levelMode = options.mode;
    const size_t scenesBefore = outcome.scenes.size();
    if (!levels->LoadLevel(options.level))
        return outcome;
    const std::string levelScene = levels->GetCurrentLevel().name;
    // The start-up flow may have arrived in this very level: wait for it to come in again.
    auto arrived = [&] {
        return outcome.scenes.size() > scenesBefore && outcome.scenes.back() == levelScene;
    };
    const double loadDeadline = runtime.clock().unscaledTime + kMaxLoadSeconds;
    while (!arrived() && runtime.clock().unscaledTime < loadDeadline) runtime.Tick();
    if (!arrived())
        return outcome;
    outcome.started = true;

    const double start = runtime.clock().time;
    const double limit = options.maxMinutes * 60;
    double nextPrint = 1;
    bool hadTimer = static_cast<bool>(Marnivo::UITimerController::instance);
    while (true) {
        runtime.Tick();
        outcome.gameTime = runtime.clock().time - start;
        const bool timerThere = static_cast<bool>(Marnivo::UITimerController::instance);
        hadTimer |= timerThere;
        if (timerThere && outcome.gameTime >= nextPrint) {
            out << "  " << static_cast<int>(std::floor(outcome.gameTime)) << "s " << TimerLabel() << "\n";
            nextPrint = std::floor(outcome.gameTime) + 1;
        }
        if (timerThere)
            outcome.timerLabel = TimerLabel();
        outcome.won = WindowOpen<Marnivo::UIIngameWin>();
        const bool lost = WindowOpen<Marnivo::UIIngameLose>();
        const bool noTimedEnd = hadTimer && !timerThere;  // free play removed its countdown
        if (outcome.won || lost || noTimedEnd) {
            outcome.ended = true;
            if (noTimedEnd)
                out << "free play: no countdown, the level has no timed end\n";
            break;
        }
        if (outcome.gameTime >= limit) {
            outcome.timedOut = true;
            out << "the level had not ended after " << options.maxMinutes
                << " minutes of game time; stopped\n";
            break;
        }
    }
    out << (outcome.won     ? "level won"
            : outcome.ended ? "level over"
                            : "level not finished")
        << " after " << outcome.gameTime << " s of game time\n";
    return outcome;
}

}  // namespace vorgan
