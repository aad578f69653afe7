#include "engine/core/Object.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/StaticReset.h"

namespace engine {

namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
};

// Process-wide and never reset: generations keep rising across runtimes, so a handle kept from an
// earlier run can never name an object of a later one.
struct ObjectTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so a default handle never resolves
    std::vector<uint32_t> freeSlots;
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

// A new run hands out free slots lowest first, as a fresh process would: handles then come out in the
// same order run after run, and everything ordered by handle (contacts, queries) replays exactly.
StaticReset reuseSlotsInOrder([] {
    auto& free = Table().freeSlots;
    std::sort(free.begin(), free.end(), std::greater<>());
});

}  // namespace

Object::Object() {
    ObjectTable& table = Table();
    uint32_t index;
    if (!table.freeSlots.empty()) {
        index = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(table.slots.size());
        table.slots.push_back({});
    }
    Slot& slot = table.slots[index];
    slot.object = this;
    slot.generation += 1;
    id_ = {index, slot.generation};
}

Object::~Object() {
    ObjectTable& table = Table();
    table.slots[id_.index].object = nullptr;
    table.freeSlots.push_back(id_.index);
}

Object* Object::Resolve(ObjectId id) {
    const ObjectTable& table = Table();
    if (id.index == 0 || id.index >= table.slots.size()) return nullptr;
    const Slot& slot = table.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace engine
