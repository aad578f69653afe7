#include "engine/core/Object.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/StaticReset.h"

namespace engine {

namespace {

std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> freeSlots;
    return freeSlots;
}

// A new run hands out free slots lowest first, as a fresh process would: handles then come out in the
// same order run after run, and everything ordered by handle (contacts, queries) replays exactly.
StaticReset reuseSlotsInOrder([] {
    auto& free = FreeSlots();
    std::sort(free.begin(), free.end(), std::greater<>());
});

}  // namespace

Object::Object() {
    std::vector<uint32_t>& freeSlots = FreeSlots();
    if (slots_.empty()) slots_.push_back({});
    uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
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
    slots_[id_.index].object = nullptr;
    FreeSlots().push_back(id_.index);
}

}  // namespace engine
