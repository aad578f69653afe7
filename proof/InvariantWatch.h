#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/PersistentDataManager.h"
#include "game/core/SaveRecord.h"

namespace proof {

// Looks at the monster and the save record at the end of every frame and notes what breaks the
// game's invariants: health outside 0..max, a negative count, a count moved in a way no operation of
// a level moves it, an upgrade level changed, a star taken away.
class InvariantWatch final : public engine::Behaviour {
public:
    // The record as the run began.
    void Begin(const Marnivo::SaveRecord& record);
    void LateUpdate() override;

    const std::vector<std::string>& violations() const { return violations_; }
    int frames() const { return frames_; }

private:
    void Violation(const std::string& what);
    void CheckMonster();
    void CheckRecord(const Marnivo::SaveRecord& now);

    engine::Ref<Marnivo::PersistentDataManager> record_;  // found once the root object exists
    Marnivo::SaveRecord last_;
    std::vector<std::string> violations_;
    int frames_ = 0;
};

}  // namespace proof
