#include "engine/core/Runtime.h"

#include "engine/core/Debug.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"

namespace engine {

Runtime::Runtime(RuntimeOptions options)
    : dataFolder_(options.dataFolder.empty() ? DefaultDataFolder() : options.dataFolder),
      random_(options.seed),
      coroutines_(clock_),
      physics_(profile_),
      world_(clock_, coroutines_, profile_),
      scenes_(world_, clock_) {
    // A runtime made while another runs (a test's inner world) takes over until it ends.
    previous_ = current_;
    current_ = this;
    StaticReset::RunAll();
    EnsureFolder(dataFolder_);
    Files::RemoveLeftoverTemporaries(dataFolder_);
    settings_ = std::make_unique<Settings>(dataFolder_ / "settings.json");
    analytics_ = options.analytics
                     ? options.analytics
                     : std::make_shared<JsonLinesAnalyticsSink>(dataFolder_ / "analytics.jsonl");
    adNetwork_ = std::make_unique<SimulatedAdNetwork>(options.ads);
    clock_.wallClockAtStart = options.wallClock.value_or(std::chrono::system_clock::now());
}

Runtime::~Runtime() {
    // Objects get their OnDisable / OnDestroy while the services still exist; the ad network's
    // listeners let go of it there. Then its worker stops.
    adNetwork_->WaitIdle();
    world_.DestroyEverythingNow();
    adNetwork_.reset();
    coroutines_.StopEverything();
    if (current_ == this) current_ = previous_;
}

void Runtime::NoneRunning() {
    Debug::LogError("No Runtime is running");
    std::abort();
}

void Runtime::SetInputSource(std::unique_ptr<InputSource> source) {
    inputSource_ = source ? std::move(source) : std::make_unique<NoInput>();
}

void Runtime::Tick(float frameDelta) {
    clock_.frameCount += 1;
    clock_.unscaledDeltaTime = frameDelta;
    clock_.unscaledTime += frameDelta;
    clock_.deltaTime = frameDelta * clock_.timeScale;
    clock_.time += clock_.deltaTime;

    // Waiting for the network's worker keeps runs repeatable: whatever fell due this frame is in the
    // queue before it is drained.
    adNetwork_->Advance(frameDelta);
    adNetwork_->WaitIdle();
    mainThread_.Drain();
    input_.BeginFrame();
    inputSource_->Sample(clock_.unscaledTime, input_);
    coroutines_.ResumeRealTimeWaits();

    fixedAccumulator_ += clock_.deltaTime;
    while (fixedAccumulator_ >= Clock::kFixedDeltaTime) {
        fixedAccumulator_ -= Clock::kFixedDeltaTime;
        clock_.inFixedStep = true;
        world_.RunFixedUpdate();
        physics_.Step(Clock::kFixedDeltaTime);
        clock_.inFixedStep = false;
    }

    world_.RunUpdate();
    coroutines_.ResumeFrameWaits();
    tweens_.Advance();

    animation_.Advance(clock_.deltaTime);

    world_.RunLateUpdate();
    world_.FlushDestroyed();
    scenes_.UpdateLoads();
    scenes_.ApplyPendingLoad();
    frameEnded.Invoke();
}

void Runtime::RunFor(double seconds, float frameDelta) {
    const double end = clock_.unscaledTime + seconds - 1e-9;
    while (clock_.unscaledTime < end) Tick(frameDelta);
}

bool Runtime::RunUntil(const std::function<bool()>& done, double maxRealSeconds) {
    const double deadline = clock_.unscaledTime + maxRealSeconds;
    while (!done() && clock_.unscaledTime < deadline) Tick();
    return done();
}

}  // namespace engine
