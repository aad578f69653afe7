#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace Marnivo {

bool CarriesGameManager(const engine::Component& component);

// The single-instance rule of the root object's managers. The first one to wake takes the slot; a
// later one destroys its whole object, with a warning unless that object is a copy of the root.
template <class T>
bool ClaimSingleInstance(engine::Ref<T>& slot, T* self, std::string_view className) {
    if (!slot) {
        slot = self;
        return true;
    }
    if (!CarriesGameManager(*self)) {
        engine::Debug::LogWarning("More than one " + std::string(className) + " in the scene");
    }
    engine::Destroy(self->gameObject());
    return false;
}

template <class T>
T* SingleInstanceOrError(const engine::Ref<T>& slot, std::string_view className) {
    T* instance = slot.get();
    if (!instance) {
        engine::Debug::LogError(std::string(className) +
                                " not present in the scene. Please add GameManager object");
    }
    return instance;
}

}  // namespace Marnivo
