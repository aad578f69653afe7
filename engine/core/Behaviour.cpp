/*
 * Passes a behaviour's changes to the current world and its coroutines to the runtime's scheduler,
 * which files them under the behaviour's object id.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/CoroutineScheduler.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    World::Current().OnEnabledChanged(*this);
}

CoroutineId Behaviour::StartCoroutine(Coroutine coroutine) {
    if (!gameObject()->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + name() + "' is inactive");
        // An empty id tests false, and the refused coroutine is destroyed without having run any
        // of its body.
        return {};
    }
    ranCoroutines_ = true;
    return Runtime::Current().coroutines().Start(id(), std::move(coroutine));
}

void Behaviour::StopCoroutine(CoroutineId coroutine) {
    Runtime::Current().coroutines().Stop(coroutine);
}

void Behaviour::StopAllCoroutines() {
    Runtime::Current().coroutines().StopAll(id());
}

}  // namespace engine
