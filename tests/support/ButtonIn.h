#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace testing_support {

// The first button under the named child of `parent`; null when either is missing.
inline engine::Button* ButtonIn(engine::GameObject* parent, const char* path) {
    engine::GameObject* object = parent ? parent->FindChild(path) : nullptr;
    return object ? object->GetComponent<engine::Button>() : nullptr;
}

}  // namespace testing_support
