#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Analytics.h"

namespace {

// A city of static boxes on a grid over a floor, and the monster's capsule walking a circle through it,
// moved by code every step as the game moves it.
class City {
public:
    explicit City(int buildings)
        : folder_(std::filesystem::temp_directory_path() /
                  ("vorgan-bench-physics-" + std::to_string(::getpid()))),
          runtime_(Options(folder_)) {
        const int side = static_cast<int>(std::ceil(std::sqrt(buildings)));
        for (int i = 0; i < buildings; ++i) {
            engine::GameObject* building = engine::GameObject::Create("building");
            building->transform()->SetPosition(
                {3.0f * (i % side - side / 2), 1, 3.0f * (i / side - side / 2)});
            building->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 2});
        }
        engine::GameObject* floor = engine::GameObject::Create("floor");
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->SetSize({3.0f * side + 10, 1, 3.0f * side + 10});
        monster_ = engine::GameObject::Create("monster");
        monster_->transform()->SetPosition({10, 1, 0});
        monster_->AddComponent<engine::CapsuleCollider>();
        monster_->AddComponent<engine::Rigidbody>()->FreezeRotation(true, true, true);
    }
    ~City() { std::filesystem::remove_all(folder_); }

    std::vector<engine::Collider*> AroundMonster() const {
        return engine::Physics::OverlapSphere(monster_->transform()->position(), 3);
    }

    void Step() {
        angle_ += 0.01f;
        monster_->transform()->Translate({-std::sin(angle_) * 0.1f, 0, std::cos(angle_) * 0.1f});
        runtime_.physics().Step(engine::Clock::kFixedDeltaTime);
    }

private:
    static engine::RuntimeOptions Options(const std::filesystem::path& folder) {
        engine::RuntimeOptions options;
        options.dataFolder = folder;
        options.analytics = std::make_shared<engine::MemoryAnalyticsSink>();
        return options;
    }

    std::filesystem::path folder_;
    engine::Runtime runtime_;
    engine::GameObject* monster_ = nullptr;
    float angle_ = 0;
};

// One physics step among this many static buildings.
void BM_PhysicsStep(benchmark::State& state) {
    engine::Debug::SetStderrEnabled(false);
    City city(static_cast<int>(state.range(0)));
    for (int i = 0; i < 100; ++i) city.Step();  // settled: the monster stands on the floor
    for (auto _ : state) city.Step();
}
BENCHMARK(BM_PhysicsStep)->Arg(100)->Arg(500)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A sphere query around the monster; it first brings moved Transforms in, as a step does.
void BM_OverlapSphere(benchmark::State& state) {
    engine::Debug::SetStderrEnabled(false);
    City city(static_cast<int>(state.range(0)));
    for (int i = 0; i < 100; ++i) city.Step();
    for (auto _ : state) benchmark::DoNotOptimize(city.AroundMonster());
}
BENCHMARK(BM_OverlapSphere)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
