/*
 * Builds a playable session in two stages: the content is read from a folder and checked first,
 * then a runtime is made from the session options and the game's scenes are registered on it. The
 * session and the scene registration share one constant copy of the content. Launching is a
 * separate step for the caller, and it runs frames until the start-up scenes are behind.
 */
#include "app/GameSession.h"

#include <ostream>

#include "content/ContentLoader.h"

namespace vorgan {

std::filesystem::path BundledContentFolder() {
    return VORGAN_CONTENT_DIR;
}

std::unique_ptr<GameSession> GameSession::Open(const SessionOptions& options, std::ostream& errors) {
    const std::filesystem::path folder =
        options.contentFolder.empty() ? BundledContentFolder() : options.contentFolder;
    Marnivo::ContentLoadResult loaded = Marnivo::LoadContent(folder);
    if (!loaded.ok()) {
        for (const Marnivo::ContentError& error : loaded.errors) errors << Marnivo::ToString(error) << "\n";
        errors << loaded.errors.size() << " error(s) in " << folder.string() << "\n";
        return nullptr;
    }
    auto content = std::make_shared<const Marnivo::GameContent>(std::move(*loaded.content));
    // The constructor is private, so std::make_unique could not reach it from here.
    return std::unique_ptr<GameSession>(new GameSession(std::move(content), options));
}

GameSession::GameSession(std::shared_ptr<const Marnivo::GameContent> content, const SessionOptions& options)
    : content_(std::move(content)) {
    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.dataFolder = options.dataFolder;
    runtimeOptions.seed = options.seed;
    runtimeOptions.ads = options.ads;
    runtimeOptions.wallClock = options.wallClock;
    runtime_ = std::make_unique<engine::Runtime>(runtimeOptions);
    Marnivo::RegisterScenes(runtime_->scenes(), content_, options.scenes);
}

namespace {
constexpr double kMaxLaunchSeconds = 120;  // real time the start-up flow may take

}  // namespace

bool GameSession::Launch() {
    runtime_->scenes().LoadScene(Marnivo::kFirstScene);
    runtime_->RunUntil([this] { return !Marnivo::IsStartUpScene(runtime_->scenes().activeSceneName()); },
                       kMaxLaunchSeconds);
    runtime_->Tick();  // the screen it arrived at starts
    // Asked again after the extra frame, so a launch that used up its 120 seconds in a start-up
    // scene returns false.
    return !Marnivo::IsStartUpScene(runtime_->scenes().activeSceneName());
}

}  // namespace vorgan
