#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class StaticReset;

// Index plus generation: a freed slot gets a new generation, so old handles to it read as empty.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 is never issued
    bool operator==(const ObjectId&) const = default;
};

// Base of everything that lives in the world and can be referred to weakly.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId id() const { return id_; }

    // The object the handle names, or null once it has been destroyed. Inline: the frame passes
    // resolve every behaviour they run.
    static Object* Resolve(ObjectId id) {
        if (id.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

protected:
    Object();

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 0;
        // The free slots are a list threaded through the table, last freed first, so that freeing takes
        // no room of its own: while empty, the slot handed out after this one (0 for none).
        uint32_t nextFree = 0;
    };
    // Process-wide and never reset: generations keep rising across runtimes, so a handle kept from an
    // earlier run can never name an object of a later one. Slot 0 stays empty, so a default handle
    // never resolves, and heads the list of free slots. Empty until the first object: nothing to
    // initialise before other statics.
    static inline std::vector<Slot> slots_;
    static void ReuseSlotsInOrder();
    static StaticReset reuseSlotsInOrder_;

    ObjectId id_;
};

}  // namespace engine
