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

void ContactTracker::Update(std::vector<ContactPair> touching, std::vector<ContactPair>& began,
                            std::vector<ContactPair>& ended) {
    std::stable_sort(touching.begin(), touching.end(), PairBefore);
    touching.erase(std::unique(touching.begin(), touching.end(), SamePair), touching.end());
    began.clear();
    ended.clear();
    std::set_difference(touching.begin(), touching.end(), current_.begin(), current_.end(),
                        std::back_inserter(began), PairBefore);
    std::set_difference(current_.begin(), current_.end(), touching.begin(), touching.end(),
                        std::back_inserter(ended), PairBefore);
    current_ = std::move(touching);
}

bool ContactTracker::Touching(ObjectId a, ObjectId b) const {
    return std::binary_search(current_.begin(), current_.end(), MakePair(a, b, false, {}), PairBefore);
}

void ContactTracker::Drop(ObjectId volume) {
    std::erase_if(current_,
                  [&](const ContactPair& pair) { return pair.first == volume || pair.second == volume; });
}

}  // namespace engine
