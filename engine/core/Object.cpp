#include "engine/core/Object.h"

#include <vector>

#include "engine/core/StaticReset.h"

namespace engine {

// A new run hands out free slots lowest first, as a fresh process would: handles then come out in the
// same order run after run, and everything ordered by handle (contacts, queries) replays exactly.
StaticReset Object::reuseSlotsInOrder_([] { ReuseSlotsInOrder(); });

void Object::ReuseSlotsInOrder() {
    if (slots_.empty()) return;
    slots_[0].nextFree = 0;
    for (size_t index = slots_.size() - 1; index > 0; --index) {
        if (slots_[index].object) continue;
        slots_[index].nextFree = slots_[0].nextFree;
        slots_[0].nextFree = static_cast<uint32_t>(index);
    }
}

Object::Object() {
    if (slots_.empty()) slots_.push_back({});
    uint32_t index = slots_[0].nextFree;
    if (index != 0) {
        slots_[0].nextFree = slots_[index].nextFree;
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& slot = slots_[index];
    slot.object = this;
    slot.generation += 1;
    id_ = {index, slot.generation};
}

Object::~Object() {
    Slot& slot = slots_[id_.index];
    slot.object = nullptr;
    slot.nextFree = slots_[0].nextFree;
    slots_[0].nextFree = id_.index;
}

}  // namespace engine
