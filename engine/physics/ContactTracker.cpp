#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <tuple>

namespace engine {

namespace {

// A handle as one number in handle order, so that the pairs of a busy step sort on plain integers.
uint64_t Key(ObjectId id) {
    return uint64_t{id.index} << 32 | id.generation;
}

}  // namespace

bool HandleBefore(ObjectId a, ObjectId b) {
    return Key(a) < Key(b);
}

namespace {

// A function object rather than a function, so that the algorithms inline it.
struct PairBefore {
    bool operator()(const ContactPair& a, const ContactPair& b) const {
        const uint64_t a1 = Key(a.first), b1 = Key(b.first);
        return a1 != b1 ? a1 < b1 : Key(a.second) < Key(b.second);
    }
};

bool SamePair(const ContactPair& a, const ContactPair& b) {
    return a.first == b.first && a.second == b.second;
}

}  // namespace

ContactPair ContactTracker::MakePair(ObjectId a, ObjectId b, bool trigger, const Vector3& point) {
    if (HandleBefore(b, a)) std::swap(a, b);
    return {a, b, trigger, point};
}

void ContactTracker::Update(const std::vector<ContactPair>& touching, std::vector<ContactPair>& began,
                            std::vector<ContactPair>& ended) {
    began.clear();
    ended.clear();
    // Most steps find the same pairs as the last one, in the same order: then nothing began or ended,
    // and each kept pair takes its new point from where it was found.
    if (FoundAsLastTime(touching)) {
        for (size_t i = 0; i < current_.size(); ++i) current_[i] = touching[foundAt_[i]];
        return;
    }
    // The order found breaks ties, as a stable sort would, without the buffer a stable sort takes.
    found_.clear();
    lastFound_.clear();
    lastFoundKnown_ = true;
    for (size_t i = 0; i < touching.size(); ++i) {
        found_.push_back({Key(touching[i].first), Key(touching[i].second), i});
        lastFound_.push_back({found_.back().first, found_.back().second});
    }
    std::sort(found_.begin(), found_.end(), [](const Found& a, const Found& b) {
        return std::tie(a.first, a.second, a.order) < std::tie(b.first, b.second, b.order);
    });
    next_.clear();
    foundAt_.clear();
    for (const Found& each : found_) {
        const ContactPair& pair = touching[each.order];
        if (next_.empty() || !SamePair(next_.back(), pair)) {
            next_.push_back(pair);
            foundAt_.push_back(each.order);
        }
    }
    std::set_difference(next_.begin(), next_.end(), current_.begin(), current_.end(),
                        std::back_inserter(began), PairBefore{});
    std::set_difference(current_.begin(), current_.end(), next_.begin(), next_.end(),
                        std::back_inserter(ended), PairBefore{});
    current_.swap(next_);
}

bool ContactTracker::FoundAsLastTime(const std::vector<ContactPair>& touching) const {
    return lastFoundKnown_ && touching.size() == lastFound_.size() &&
           std::equal(touching.begin(), touching.end(), lastFound_.begin(),
                      [](const ContactPair& pair, const Keys& last) {
                          return Key(pair.first) == last.first && Key(pair.second) == last.second;
                      });
}

bool ContactTracker::Touching(ObjectId a, ObjectId b) const {
    return std::binary_search(current_.begin(), current_.end(), MakePair(a, b, false, {}), PairBefore{});
}

void ContactTracker::Drop(ObjectId volume) {
    std::erase_if(current_,
                  [&](const ContactPair& pair) { return pair.first == volume || pair.second == volume; });
    lastFoundKnown_ = false;  // current_ no longer matches it: the next update sorts afresh
}

}  // namespace engine
