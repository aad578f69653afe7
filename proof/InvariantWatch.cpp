/*
 * Checks the game's state once per frame and collects what breaks its rules as readable lines.
 * LateUpdate looks at the monster's health, then compares the save record with last_, the copy
 * kept from the frame before. Begin must supply the first copy before the first comparison,
 * otherwise the record would be measured against an empty one.
 */
#include "proof/InvariantWatch.h"

#include "engine/core/World.h"
#include "game/core/MonsterSelector.h"
#include "game/monster/PlayerColliderScript.h"

namespace proof {

namespace {

constexpr size_t kMaxViolations = 20;  // the first ones tell the story

// The levels are listed by hand: one added to the stats goes unwatched until it is added here too.
bool SameUpgrades(const Marnivo::PersistentVorganStats& a, const Marnivo::PersistentVorganStats& b) {
    return a.magnetLevel == b.magnetLevel && a.speedLevel == b.speedLevel &&
           a.firebreathLevel == b.firebreathLevel && a.rageLevel == b.rageLevel && a.hpLevel == b.hpLevel &&
           a.timerLevel == b.timerLevel && a.hpRefillLevel == b.hpRefillLevel;
}

// Whether a star set before is gone now.
bool Cleared(const std::vector<bool>& before, const std::vector<bool>& now) {
    // Walks the earlier flags only, so newly earned stars pass unnoticed.
    for (size_t j = 0; j < before.size(); ++j)
        if (before[j] && !Marnivo::StarFlag(now, j)) return true;
    return false;
}

}  // namespace

void InvariantWatch::Begin(const Marnivo::SaveRecord& record) {
    last_ = record;
}

// Past the limit violations are dropped, so a full list means at least twenty. Frame numbers start
// at 1, as LateUpdate counts before it checks.
void InvariantWatch::Violation(const std::string& what) {
    if (violations_.size() < kMaxViolations)
        violations_.push_back("frame " + std::to_string(frames_) + ": " + what);
}

void InvariantWatch::LateUpdate() {
    ++frames_;
    CheckMonster();
    if (!record_)
        record_ = engine::FindObjectOfType<Marnivo::PersistentDataManager>();  // quietly: none yet at first
    // The copy is taken after the check, so a forbidden change is reported in the frame it appears
    // and not again in later ones.
    if (record_) {
        CheckRecord(*record_);
        last_ = *record_;
    }
}

void InvariantWatch::CheckMonster() {
    engine::GameObject* player = Marnivo::MonsterSelector::Player();
    const auto* monster = player ? player->GetComponent<Marnivo::PlayerColliderScript>() : nullptr;
    if (!monster) return;
    // Written as a negated range so that a NaN, which fails both comparisons, would be reported as
    // well.
    if (!(monster->hp() >= 0 && monster->hp() <= monster->maxHp()))
        Violation("health " + std::to_string(monster->hp()) + " outside 0.." +
                  std::to_string(monster->maxHp()));
}

// A level moves the counts only so: radiation, level rewards and lootboxes add currency; a bonus, a
// lootbox or a video adds charges, a use takes one; a revive takes one free revive.
void InvariantWatch::CheckRecord(const Marnivo::SaveRecord& now) {
    struct Count {
        const char* name;
        int32_t before;
        int32_t after;
        int32_t lowestStep;  // the most one frame may take away
    };
    const Count counts[] = {
        {"coinCount", last_.coinCount, now.coinCount, 0},
        {"rageCount", last_.rageCount, now.rageCount, -1},
        {"firebreathCount", last_.firebreathCount, now.firebreathCount, -1},
        {"reviveCount", last_.reviveCount, now.reviveCount, -1},
    };
    for (const Count& count : counts) {
        if (count.after < 0) Violation(std::string(count.name) + " is " + std::to_string(count.after));
        // A rageCount going from 3 to 2 passes with a step of -1, while 3 to 1 is reported. From 0
        // to -1 the step is allowed, and only the sign check above catches it. The subtraction is
        // done in 64 bits, as the difference of two 32-bit counts can overflow.
        if (int64_t{count.after} - count.before < count.lowestStep)
            Violation(std::string(count.name) + " went from " + std::to_string(count.before) + " to " +
                      std::to_string(count.after) + " in one frame");
    }
    if (!SameUpgrades(last_.vorganStats, now.vorganStats))
        Violation("an upgrade level changed during a level");
    // Stops at the shorter list; a shrunken list gets its own violation after the loop, and added
    // levels are allowed.
    for (size_t i = 0; i < last_.levelData.size() && i < now.levelData.size(); ++i) {
        const Marnivo::PersistentLevelData& before = last_.levelData[i];
        const Marnivo::PersistentLevelData& after = now.levelData[i];
        if (Cleared(before.starsEarned, after.starsEarned) ||
            Cleared(before.starsEarnedHM1, after.starsEarnedHM1) ||
            Cleared(before.starsEarnedHM2, after.starsEarnedHM2) ||
            (before.enemyStarEarned && !after.enemyStarEarned) ||
            (before.enemyStarEarnedHM1 && !after.enemyStarEarnedHM1) ||
            (before.enemyStarEarnedHM2 && !after.enemyStarEarnedHM2))
            Violation("a star of level " + std::to_string(i) + " was cleared");
    }
    if (now.levelData.size() < last_.levelData.size()) Violation("level progress entries disappeared");
}

}  // namespace proof
