#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

// The stable order of handles in which events are delivered and query results listed.
bool HandleBefore(ObjectId a, ObjectId b);

// Two volumes touching, named by their handles (lower handle first) so nothing dangles.
struct ContactPair {
    ObjectId first;
    ObjectId second;
    bool trigger = false;
    Vector3 point{0, 0, 0};  // a world point where they touch (told with collisions, not triggers)
};

// Begin and end of contacts as differences between the sets of touching pairs of successive steps.
class ContactTracker {
public:
    static ContactPair MakePair(ObjectId a, ObjectId b, bool trigger, const Vector3& point);

    // `touching` is this step's set, in any order and with repeats; began and ended come out in pair
    // order, so that runs are repeatable whatever order the solver found them in.
    void Update(const std::vector<ContactPair>& touching, std::vector<ContactPair>& began,
                std::vector<ContactPair>& ended);
    // Whether the two touched after the last update.
    bool Touching(ObjectId a, ObjectId b) const;
    // Forgets every pair of a volume that left the world, without an end.
    void Drop(ObjectId volume);

private:
    // A pair as found (its handles as sort keys), with its place in the step's list: of repeats, the
    // first found is kept.
    struct Found {
        uint64_t first;
        uint64_t second;
        size_t order;
    };
    struct Keys {
        uint64_t first;
        uint64_t second;
    };
    bool FoundAsLastTime(const std::vector<ContactPair>& touching) const;

    std::vector<ContactPair> current_;  // in pair order
    // The last update's pairs as found, and where in that list each of current_ was found.
    std::vector<Keys> lastFound_;
    bool lastFoundKnown_ = true;
    std::vector<size_t> foundAt_;
    // Kept from step to step, so that an update does not allocate.
    std::vector<Found> found_;
    std::vector<ContactPair> next_;
};

}  // namespace engine
