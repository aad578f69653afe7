#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/Behaviour.h"

namespace engine {

// Runs an AnimatorController on its object: each layer is in one state whose time advances with
// game time (so it stands still while the game is paused). Parameters are kept by name whether or
// not the controller uses them.
class Animator final : public Behaviour {
public:
    const AnimatorControllerPtr& controller() const { return controller_; }
    // Every layer enters its default state; parameters are kept.
    void SetController(AnimatorControllerPtr controller);
    int32_t layerCount() const;

    // Switches the layer to `state` at once, from its beginning (also when it is already playing).
    // An unknown state is a warning and changes nothing.
    void Play(const std::string& state, int32_t layer = 0);

    // Empty when the layer does not exist or plays nothing.
    std::string CurrentStateName(int32_t layer = 0) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int32_t layer = 0) const;

    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int32_t value) { integers_[name] = value; }
    int32_t GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name) const;
    // A trigger is a bool that stays set until it is reset (or, later, used up by a transition).
    void SetTrigger(const std::string& name) { bools_[name] = true; }
    void ResetTrigger(const std::string& name) { bools_[name] = false; }

    void Update() override;

private:
    struct LayerPlayback {
        int32_t state = -1;  // index into the layer's states
        float time = 0;      // game seconds in the state
    };

    const AnimatorControllerLayer* LayerData(int32_t layer) const;
    // The one place a layer changes state, where exit and enter reactions belong.
    void EnterState(int32_t layer, int32_t state);

    AnimatorControllerPtr controller_;
    std::vector<LayerPlayback> playback_;  // one per layer of the controller
    std::unordered_map<std::string, bool> bools_;
    std::unordered_map<std::string, int32_t> integers_;
    std::unordered_map<std::string, float> floats_;
};

}  // namespace engine
