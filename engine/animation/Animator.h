#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AnimationSystem;

// Runs an AnimatorController on its object: each layer is in one state whose time advances with
// game time (so it stands still while the game is paused). Parameters are kept by name whether or
// not the controller uses them. The machines advance in the frame's animation pass, after the
// coroutines and before LateUpdate; a disabled Animator stands still and keeps its states.
class Animator final : public Behaviour {
public:
    const AnimatorControllerPtr& controller() const { return controller_; }
    // Every layer goes to its default state, with state behaviours of its own; they are told of it
    // at the next advance. Parameters are kept; those the controller declares and that were never
    // set take its defaults. The old controller's behaviours are dropped without an exit.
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
    // Moves the value smoothly towards `value`: value += (target − value) × (1 − e^(−deltaTime /
    // dampTime)), exponential smoothing with time constant `dampTime` (63% of the way after
    // dampTime, 95% after three times it, whatever the step). dampTime 0 sets it at once.
    void SetFloat(const std::string& name, float value, float dampTime, float deltaTime);
    float GetFloat(const std::string& name) const;
    // A trigger is a bool that stays set until it is reset or a transition testing it fires.
    void SetTrigger(const std::string& name) { bools_[name] = true; }
    void ResetTrigger(const std::string& name) { bools_[name] = false; }

    // One frame of the machines, by `deltaTime` seconds: per layer, time, the animation events it
    // passes (to every enabled Behaviour on the object), then at most one transition.
    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct LayerPlayback {
        int32_t state = -1;  // index into the layer's states
        double time = 0;     // game seconds in the state
        bool fresh = true;   // not advanced since entered: its events at 0 are still due
        bool told = false;   // its behaviours have had OnStateEnter
        uint64_t entry = 0;  // which entry into a state this is, to notice changes made by callbacks
    };
    using Behaviours = std::vector<std::shared_ptr<StateMachineBehaviour>>;
    using Hook = void (StateMachineBehaviour::*)(Animator&, const AnimatorStateInfo&, int);

    const AnimatorControllerLayer* LayerData(int32_t layer) const;
    // The one place a layer changes state, where exit and enter reactions belong.
    void EnterState(int32_t layer, int32_t state);
    void TellEnter(int32_t layer);
    void Tell(int32_t layer, int32_t state, Hook hook, const AnimatorStateInfo& info);
    // Whether the layer is still in the entry `entry`, with the Animator running.
    bool StillIn(int32_t layer, uint64_t entry) const;
    void AdvanceLayer(int32_t layer, float deltaTime);
    // False when a reaction changed the layer's state or stopped the Animator.
    bool FireEvents(int32_t layer, const AnimatorState& state, double from, double to);
    void SendEvent(const AnimationEvent& event);
    // The first transition that fires now, with the index of its destination.
    std::pair<const AnimatorStateTransition*, int32_t> FindTransition(int32_t layer, double from,
                                                                      double to) const;
    bool Fires(const AnimatorStateTransition& transition, int32_t destination, int32_t current, double from,
               double to) const;
    bool Holds(const AnimatorCondition& condition) const;
    void ConsumeTriggers(const AnimatorStateTransition& transition);

    AnimatorControllerPtr controller_;
    std::vector<LayerPlayback> playback_;              // one per layer of the controller
    std::vector<std::vector<Behaviours>> behaviours_;  // per layer, per state
    bool playing_ = false;                             // the machines have had their first advance
    uint64_t entries_ = 0;
    AnimationSystem* system_ = nullptr;  // the pass it joined while enabled
    std::vector<ObjectId> receivers_;    // kept, so that an event does not allocate
    std::unordered_map<std::string, bool> bools_;
    std::unordered_map<std::string, int32_t> integers_;
    std::unordered_map<std::string, float> floats_;
};

}  // namespace engine
