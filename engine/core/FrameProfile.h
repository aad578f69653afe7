#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// Where a run's frames spend their time, summed in seconds while `enabled` (the benchmark turns it on;
// a normal run reads no clock for it).
struct FrameProfile {
    bool enabled = false;
    int64_t physicsSteps = 0;
    double physicsEngine = 0;  // inside the physics engine's own step
    double poseSync = 0;       // bringing the physics engine in line with the Transforms, and back
    double contacts = 0;       // finding the contacts that began or ended and telling both sides
    double passes = 0;         // the frame passes, the game's hooks included
    double hooks = 0;          // inside the game's Start, FixedUpdate, Update and LateUpdate
    double queries = 0;        // in physics queries, which the hooks make

    // The figures only: `enabled` is a switch, not a figure, and stays as it was.
    FrameProfile& operator+=(const FrameProfile& other) {
        physicsSteps += other.physicsSteps;
        physicsEngine += other.physicsEngine;
        poseSync += other.poseSync;
        contacts += other.contacts;
        passes += other.passes;
        hooks += other.hooks;
        queries += other.queries;
        return *this;
    }
};

// The figures gathered between `before` and `after` (its `enabled` is off).
inline FrameProfile operator-(const FrameProfile& after, const FrameProfile& before) {
    FrameProfile between;
    between.physicsSteps = after.physicsSteps - before.physicsSteps;
    between.physicsEngine = after.physicsEngine - before.physicsEngine;
    between.poseSync = after.poseSync - before.poseSync;
    between.contacts = after.contacts - before.contacts;
    between.passes = after.passes - before.passes;
    between.hooks = after.hooks - before.hooks;
    between.queries = after.queries - before.queries;
    return between;
}

// Adds the time from its creation to its end to one figure of a profile that is enabled.
class ProfileScope {
public:
    ProfileScope(const FrameProfile& profile, double& into) : into_(profile.enabled ? &into : nullptr) {
        if (into_) start_ = std::chrono::steady_clock::now();
    }
    ~ProfileScope() {
        if (into_) *into_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

private:
    double* into_;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace engine
