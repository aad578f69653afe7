#include "engine/animation/Animator.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

template <class Map>
typename Map::mapped_type ValueOr(const Map& map, const std::string& name) {
    const auto found = map.find(name);
    return found == map.end() ? typename Map::mapped_type{} : found->second;
}

}  // namespace

void Animator::SetController(AnimatorControllerPtr controller) {
    controller_ = std::move(controller);
    playback_.assign(controller_ ? controller_->layers.size() : 0, LayerPlayback{});
    for (size_t layer = 0; layer < playback_.size(); ++layer) {
        const AnimatorControllerLayer& data = controller_->layers[layer];
        for (const AnimatorState& state : data.states) {
            if (!(state.length > 0))
                Debug::LogWarning("Animator: state " + state.name + " has no length");
        }
        const int32_t start = data.DefaultStateIndex();
        if (start < 0 && !data.defaultState.empty())
            Debug::LogWarning("Animator: no state " + data.defaultState);
        if (start >= 0)
            EnterState(static_cast<int32_t>(layer), start);
    }
}

int32_t Animator::layerCount() const {
    return static_cast<int32_t>(playback_.size());
}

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
    if (!data || playback_[layer].state < 0)
        return {};
    const LayerPlayback& playback = playback_[layer];
    const AnimatorState& state = data->states[playback.state];
    // A state without a length stands at its start.
    const float normalizedTime = state.length > 0 ? playback.time / state.length : 0;
    return {state.name, state.length, normalizedTime};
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

void Animator::Update() {
    const float delta = Time::deltaTime();
    for (LayerPlayback& playback : playback_) {
        if (playback.state >= 0)
            playback.time += delta;
    }
}

const AnimatorControllerLayer* Animator::LayerData(int32_t layer) const {
    if (layer < 0 || layer >= layerCount())
        return nullptr;
    return &controller_->layers[layer];
}

void Animator::EnterState(int32_t layer, int32_t state) {
    playback_[layer] = LayerPlayback{state, 0};
}

}  // namespace engine
