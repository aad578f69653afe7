/*
 * Runs one state machine for each layer of a controller. Advance first tells pending enters, then
 * moves each layer: its time grows, the events passed are sent, and the first transition that
 * fires switches the state. Parameters are stored by name and shared by the layers. Behaviours and
 * event receivers may call back in and change the state or the controller, so every entry into a
 * state gets a new number, and the code compares it after each reaction before going on.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

// A name that is not in the map reads as false or 0, and reading does not add it.
template <class Map>
typename Map::mapped_type ValueOr(const Map& map, const std::string& name) {
    const auto found = map.find(name);
    return found == map.end() ? typename Map::mapped_type{} : found->second;
}

// Where playback stands before a state's first advance: just before 0, so that what lies at 0
// (an event, an exit time) is passed once.
constexpr double kBeforeStart = -1;

// Of the points t + pass for pass 0, 1, 2, ... (t once in each pass), the pass of the first after `from`.
double NextPass(double t, double from) {
    // A point exactly at `from` counts as passed: t = 0.25 with from = 0.25 gives pass 1, so the
    // next point is 1.25. Before the start, t = 1 with from = -1 gives floor(-2) + 1 = -1, which
    // the maximum raises to pass 0.
    return std::max(0.0, std::floor(from - t) + 1);
}

// A state without a length stands at its start.
double Normalized(const AnimatorState& state, double time) {
    return state.length > 0 ? time / state.length : 0;
}

bool Compare(AnimatorConditionMode mode, double value, double threshold) {
    switch (mode) {
        case AnimatorConditionMode::Greater:
            return value > threshold;
        case AnimatorConditionMode::Less:
            return value < threshold;
        case AnimatorConditionMode::Equals:
            return value == threshold;
        case AnimatorConditionMode::NotEqual:
            return value != threshold;
        case AnimatorConditionMode::If:
        // These modes test booleans, which Holds compares itself, so they never hold for a number.
        case AnimatorConditionMode::IfNot:
            break;
    }
    return false;
}

void WarnAboutTransitions(const AnimatorController& controller, const AnimatorControllerLayer& layer,
                          const std::vector<AnimatorStateTransition>& transitions) {
    for (const AnimatorStateTransition& transition : transitions) {
        if (layer.IndexOf(transition.destinationState) < 0)
            Debug::LogWarning("Animator: no state " + transition.destinationState);
        for (const AnimatorCondition& condition : transition.conditions) {
            const AnimatorControllerParameter* parameter = controller.FindParameter(condition.parameter);
            if (!parameter) {
                Debug::LogWarning("Animator: no parameter " + condition.parameter);
            } else if (!ConditionFitsType(condition.mode, parameter->type)) {
                Debug::LogWarning("Animator: parameter " + condition.parameter + " cannot be tested with " +
                                  ToString(condition.mode));
            }
        }
    }
}

// Broken data never stops the machine: what cannot work is reported once and never fires.
void WarnAboutBrokenData(const AnimatorController& controller) {
    for (const AnimatorControllerLayer& layer : controller.layers) {
        // An empty default name is accepted silently; the layer then stays without a state until
        // Play enters one.
        if (layer.DefaultStateIndex() < 0 && !layer.defaultState.empty())
            Debug::LogWarning("Animator: no state " + layer.defaultState);
        WarnAboutTransitions(controller, layer, layer.anyStateTransitions);
        for (const AnimatorState& state : layer.states) {
            // Written as a negation so that a NaN length is reported along with zero and negative
            // ones.
            if (!(state.length > 0)) Debug::LogWarning("Animator: state " + state.name + " has no length");
            WarnAboutTransitions(controller, layer, state.transitions);
        }
    }
}

}  // namespace

void Animator::SetController(AnimatorControllerPtr controller) {
    controller_ = std::move(controller);
    // Cleared first, so that the EnterState calls below tell nobody; the first states are told by
    // the next Advance. It also stops an Advance in progress when a reaction sets the same
    // controller again, which comparing the pointers would not notice.
    playing_ = false;
    // The old playback is discarded, so states of the previous controller get no exit call.
    playback_.assign(controller_ ? controller_->layers.size() : 0, LayerPlayback{});
    behaviours_.assign(playback_.size(), {});
    if (!controller_) return;
    WarnAboutBrokenData(*controller_);
    for (const AnimatorControllerParameter& parameter : controller_->parameters) {
        switch (parameter.type) {
            case AnimatorControllerParameterType::Float:
                // try_emplace keeps a value that is already there, so parameters set before the
                // controller, or carried over from an earlier one, win over the defaults.
                floats_.try_emplace(parameter.name, parameter.defaultFloat);
                break;
            case AnimatorControllerParameterType::Int:
                integers_.try_emplace(parameter.name, parameter.defaultInt);
                break;
            case AnimatorControllerParameterType::Bool:
            case AnimatorControllerParameterType::Trigger:
                bools_.try_emplace(parameter.name, parameter.defaultBool);
                break;
        }
    }
    for (size_t layer = 0; layer < playback_.size(); ++layer) {
        const AnimatorControllerLayer& data = controller_->layers[layer];
        for (const AnimatorState& state : data.states) {
            // One entry for each state, even one without behaviours, because Tell indexes this
            // list with the state's index.
            Behaviours& own = behaviours_[layer].emplace_back();
            for (const StateMachineBehaviourFactory& make : state.behaviours) {
                std::unique_ptr<StateMachineBehaviour> behaviour = make ? make() : nullptr;
                if (!behaviour) {
                    Debug::LogWarning("Animator: state " + state.name + " has an empty behaviour");
                    continue;
                }
                own.push_back(std::move(behaviour));
            }
        }
        const int32_t start = data.DefaultStateIndex();
        if (start >= 0) EnterState(static_cast<int32_t>(layer), start);
    }
}

int32_t Animator::layerCount() const {
    return static_cast<int32_t>(playback_.size());
}

// Playing the state that is already current restarts it from time 0 and counts as a new entry. An
// unknown state or layer leaves the playback as it was.
void Animator::Play(const std::string& state, int32_t layer) {
    const AnimatorControllerLayer* data = LayerData(layer);
    const int32_t index = data ? data->IndexOf(state) : -1;
    if (index < 0) {
        Debug::LogWarning("Animator: no state " + state +
                          (layer == 0 ? std::string() : " in layer " + std::to_string(layer)));
        return;
    }
    EnterState(layer, index);
}

std::string Animator::CurrentStateName(int32_t layer) const {
    return GetCurrentAnimatorStateInfo(layer).name;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int32_t layer) const {
    const AnimatorControllerLayer* data = LayerData(layer);
    // LayerData has checked the layer index before playback_ is read with it. A layer without a
    // state gives an empty info.
    if (!data || playback_[layer].state < 0) return {};
    const LayerPlayback& playback = playback_[layer];
    const AnimatorState& state = data->states[playback.state];
    // The normalized time is not wrapped: a state of length 2 that has played for 5 seconds
    // reports 2.5, the middle of its third pass.
    return {state.name, state.length, static_cast<float>(Normalized(state, playback.time))};
}

bool Animator::GetBool(const std::string& name) const {
    return ValueOr(bools_, name);
}
int32_t Animator::GetInteger(const std::string& name) const {
    return ValueOr(integers_, name);
}
float Animator::GetFloat(const std::string& name) const {
    return ValueOr(floats_, name);
}

void Animator::SetFloat(const std::string& name, float value, float dampTime, float deltaTime) {
    float& current = floats_[name];
    // Zero, negative and NaN damping times set the value at once.
    if (!(dampTime > 0)) {
        current = value;
        return;
    }
    // Exponential approach: with dampTime and deltaTime both 0.1 the step is 1 - e^-1, so a value
    // going from 0 to 1 reaches about 0.63. Two calls with 0.05 end at the same value, which makes
    // the result independent of the frame rate. A negative deltaTime is treated as 0 and changes
    // nothing.
    const float step = 1 - std::exp(-std::max(deltaTime, 0.0f) / dampTime);
    current += (value - current) * step;
}

void Animator::OnEnable() {
    // The system is remembered so that OnDisable leaves the same one that was joined, whatever
    // Runtime::Current() returns by then.
    system_ = &Runtime::Current().animation();
    system_->Add(*this);
}

void Animator::OnDisable() {
    if (system_) system_->Remove(*this);
    system_ = nullptr;
}

void Animator::Advance(float deltaTime) {
    // Reactions may set another controller; this one stays alive until the advance is over.
    const AnimatorControllerPtr controller = controller_;
    // Without game time (a paused game) nothing moves, not even a transition on a parameter.
    if (!controller || !(deltaTime > 0)) return;
    // Tested before each layer, because a reaction in an earlier one may have disabled the
    // Animator or set a controller. layerCount() is read again each time for the same reason.
    const auto running = [&] { return controller_ == controller && playing_ && isActiveAndEnabled(); };
    // From here on EnterState tells an enter at once instead of leaving it for the next Advance.
    playing_ = true;
    // The first states, and any played while the Animator was off, are told now.
    for (int32_t layer = 0; layer < layerCount() && running(); ++layer) TellEnter(layer);
    for (int32_t layer = 0; layer < layerCount() && running(); ++layer) AdvanceLayer(layer, deltaTime);
}

const AnimatorControllerLayer* Animator::LayerData(int32_t layer) const {
    if (layer < 0 || layer >= layerCount()) return nullptr;
    return &controller_->layers[layer];
}

void Animator::EnterState(int32_t layer, int32_t state) {
    // Copied before the slot is overwritten, since the exit call reports the state and time being
    // left.
    const LayerPlayback left = playback_[layer];
    const AnimatorStateInfo leftInfo = GetCurrentAnimatorStateInfo(layer);
    playback_[layer] = LayerPlayback{state, 0, true, false, ++entries_};
    const uint64_t entry = playback_[layer].entry;
    // Only a state whose enter was told gets an exit, so the calls stay paired. When Play is
    // called twice before the first advance, the first of the two states is never mentioned to its
    // behaviours.
    if (left.told) Tell(layer, left.state, &StateMachineBehaviour::OnStateExit, leftInfo);
    // Before the first advance the enter waits for it; an exit reaction may have moved on already.
    if (playing_ && StillIn(layer, entry)) TellEnter(layer);
}

void Animator::TellEnter(int32_t layer) {
    LayerPlayback& playback = playback_[layer];
    if (playback.state < 0 || playback.told) return;
    // Set before the call, so that a behaviour that plays another state from OnStateEnter still
    // causes the exit of this one, and so that the enter is not told twice.
    playback.told = true;
    Tell(layer, playback.state, &StateMachineBehaviour::OnStateEnter, GetCurrentAnimatorStateInfo(layer));
}

void Animator::Tell(int32_t layer, int32_t state, Hook hook, const AnimatorStateInfo& info) {
    // A copy: a reaction that sets another controller must not pull a behaviour from under itself.
    const Behaviours behaviours = behaviours_[layer][state];
    // The loop goes on when one behaviour changes the state: the remaining ones still get this
    // hook, with the info taken before the change.
    for (const auto& behaviour : behaviours) ((*behaviour).*hook)(*this, info, layer);
}

// The layer count is checked first, as a new controller may have fewer layers. Comparing entry
// numbers instead of state indices also detects a state that was left and entered again.
bool Animator::StillIn(int32_t layer, uint64_t entry) const {
    return layer < layerCount() && playback_[layer].entry == entry && isActiveAndEnabled();
}

void Animator::AdvanceLayer(int32_t layer, float deltaTime) {
    LayerPlayback& playback = playback_[layer];
    if (playback.state < 0) return;
    const AnimatorState& state = controller_->layers[layer].states[playback.state];
    const uint64_t entry = playback.entry;
    // An advance covers the range after `from` up to and including `to`. For a length of 2 and a
    // time going from 1 to 1.5 that is 0.5 to 0.75; a first advance starts at -1 so that points at
    // 0 are included.
    const double from = playback.fresh ? kBeforeStart : Normalized(state, playback.time);
    playback.fresh = false;
    playback.time += deltaTime;
    const double to = Normalized(state, playback.time);
    // If an event's receiver moved the layer on, the references above may be stale and the
    // transition search would concern another state, so the advance of this layer ends here.
    if (!FireEvents(layer, state, from, to) || !StillIn(layer, entry)) return;
    const auto [transition, destination] = FindTransition(layer, from, to);
    if (!transition) return;
    // Triggers are reset before the new state is entered, so a trigger set by an exit or enter
    // reaction is kept for the next advance. At most one transition is taken per advance, and the
    // new state starts at 0 without the time left over.
    ConsumeTriggers(*transition);
    EnterState(layer, destination);
}

bool Animator::FireEvents(int32_t layer, const AnimatorState& state, double from, double to) {
    if (state.events.empty()) return true;
    // A long frame can pass several events, or the same one in several passes: in time order, and
    // at a pass boundary the end of the old pass before the start of the new one.
    struct Due {
        double at;
        double pass;
        size_t index;
        auto operator<=>(const Due&) const = default;
    };
    std::vector<Due> due;
    for (size_t i = 0; i < state.events.size(); ++i) {
        const double t = state.events[i].normalizedTime;
        for (double pass = NextPass(t, from); t + pass <= to; pass += 1) due.push_back({t + pass, pass, i});
    }
    // Sorted by time, then pass, then position in the state's list. With events at 0 and 1 and a
    // step from 0.9 to 1.1, both fall at 1: the one at 1 belongs to pass 0 and goes first, the one
    // at 0 to pass 1.
    std::sort(due.begin(), due.end());
    const uint64_t entry = playback_[layer].entry;
    for (const Due& event : due) {
        SendEvent(state.events[event.index]);
        // The events still due belonged to the state that was left, so they are dropped.
        if (!StillIn(layer, entry)) return false;
    }
    return true;
}

void Animator::SendEvent(const AnimationEvent& event) {
    // By id: a receiver may add or remove components. A receiver's reaction may send another event, so
    // the kept list is taken out while it is walked.
    std::vector<ObjectId> receivers = std::move(receivers_);
    receivers.clear();
    for (const auto& component : gameObject()->components()) {
        // The cast to Behaviour below relies on this filter.
        if (component->hasLifecycle()) receivers.push_back(component->id());
    }
    for (ObjectId id : receivers) {
        auto* receiver = static_cast<Behaviour*>(Object::Resolve(id));
        // Checked at each turn, since an earlier receiver may have destroyed or disabled this one.
        if (receiver && receiver->isActiveAndEnabled()) receiver->OnAnimationEvent(event);
    }
    // Given back so that its capacity serves the next event; a nested call has meanwhile worked
    // with a list of its own.
    receivers_ = std::move(receivers);
}

std::pair<const AnimatorStateTransition*, int32_t> Animator::FindTransition(int32_t layer, double from,
                                                                            double to) const {
    const AnimatorControllerLayer& data = controller_->layers[layer];
    const int32_t current = playback_[layer].state;
    // Transitions from any state come before the state's own, and within a list the first that
    // fires wins.
    for (const auto* list : {&data.anyStateTransitions, &data.states[current].transitions}) {
        for (const AnimatorStateTransition& transition : *list) {
            const int32_t destination = data.IndexOf(transition.destinationState);
            if (Fires(transition, destination, current, from, to)) return {&transition, destination};
        }
    }
    return {nullptr, -1};
}

bool Animator::Fires(const AnimatorStateTransition& transition, int32_t destination, int32_t current,
                     double from, double to) const {
    if (destination < 0 || (destination == current && !transition.canTransitionToSelf)) return false;
    // The exit time must lie within this advance. For 0.75, a step from 0.7 to 0.8 passes it, but
    // from 0.8 to 1.2 the next point is 1.75 and the transition waits. If the conditions fail when
    // it is passed, the next chance comes one pass later.
    if (transition.hasExitTime && transition.exitTime + NextPass(transition.exitTime, from) > to)
        return false;
    // An empty condition list holds, so a transition without conditions or exit time fires on the
    // first advance.
    return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                       [&](const AnimatorCondition& condition) { return Holds(condition); });
}

bool Animator::Holds(const AnimatorCondition& condition) const {
    const AnimatorControllerParameter* parameter = controller_->FindParameter(condition.parameter);
    if (!parameter || !ConditionFitsType(condition.mode, parameter->type)) return false;
    switch (parameter->type) {
        case AnimatorControllerParameterType::Bool:
        case AnimatorControllerParameterType::Trigger:
            // If wants the value true; the other mode accepted for these types wants it false.
            return GetBool(condition.parameter) == (condition.mode == AnimatorConditionMode::If);
        case AnimatorControllerParameterType::Int:
            return Compare(condition.mode, GetInteger(condition.parameter), condition.threshold);
        case AnimatorControllerParameterType::Float:
            return Compare(condition.mode, GetFloat(condition.parameter), condition.threshold);
    }
    return false;
}

// Resets only the triggers named by the transition that was taken; plain booleans keep their
// value. Layers advance in order and share the parameters, so a trigger consumed in one layer is
// no longer set when the later ones are advanced.
void Animator::ConsumeTriggers(const AnimatorStateTransition& transition) {
    for (const AnimatorCondition& condition : transition.conditions) {
        const AnimatorControllerParameter* parameter = controller_->FindParameter(condition.parameter);
        if (parameter && parameter->type == AnimatorControllerParameterType::Trigger)
            ResetTrigger(condition.parameter);
    }
}

}  // namespace engine
