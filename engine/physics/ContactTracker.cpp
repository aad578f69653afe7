#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <tuple>

namespace engine {

bool HandleBefore(ObjectId a, ObjectId b) {
    return std::tie(a.index, a.generation) < std::tie(b.index, b.generation);
}

namespace {

bool PairBefore(const ContactPair& a, const ContactPair& b) {
    if (!(a.first == b.first)) return HandleBefore(a.first, b.first);
    return HandleBefore(a.second, b.second);
}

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
    // The order found breaks ties, as a stable sort would, without the buffer a stable sort takes.
    found_.clear();
    for (size_t i = 0; i < touching.size(); ++i) found_.push_back({touching[i], i});
    std::sort(found_.begin(), found_.end(), [](const Found& a, const Found& b) {
        if (PairBefore(a.pair, b.pair)) return true;
        return SamePair(a.pair, b.pair) && a.order < b.order;
    });
    next_.clear();
    for (const Found& each : found_) {
        if (next_.empty() || !SamePair(next_.back(), each.pair)) next_.push_back(each.pair);
    }
    began.clear();
    ended.clear();
    std::set_difference(next_.begin(), next_.end(), current_.begin(), current_.end(),
                        std::back_inserter(began), PairBefore);
    std::set_difference(current_.begin(), current_.end(), next_.begin(), next_.end(),
                        std::back_inserter(ended), PairBefore);
    current_.swap(next_);
}

bool ContactTracker::Touching(ObjectId a, ObjectId b) const {
    return std::binary_search(current_.begin(), current_.end(), MakePair(a, b, false, {}), PairBefore);
}

void ContactTracker::Drop(ObjectId volume) {
    std::erase_if(current_,
                  [&](const ContactPair& pair) { return pair.first == volume || pair.second == volume; });
}

}  // namespace engine
