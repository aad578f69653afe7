/*
 * Steers the monster towards targets worth more than the autopilot's own. A coroutine calls Decide
 * at intervals; it asks the choices in turn, and the first object returned becomes the target and
 * sets which buttons are held. LateUpdate repeats those presses each frame until the next
 * decision. When no choice returns anything, the seeker lets go and the autopilot steers. The
 * choices share scratch lists that each refills before use, so their contents mean nothing between
 * calls.
 */
#include "app/TargetSeeker.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/city/BuildingController.h"
#include "game/city/UtilityController.h"
#include "game/core/LevelDataClass.h"
#include "game/core/LevelManager.h"
#include "game/core/UITimerController.h"
#include "game/enemies/Enemy.h"
#include "game/monster/PlayerAIControl.h"
#include "game/monster/PlayerColliderScript.h"
#include "game/monster/PlayerUserControl.h"

namespace vorgan {

namespace {

// Crashes count only while the countdown has time left.
bool CrashesCount() {
    // Without a timer no crash counts, and no task is open.
    const Marnivo::UITimerController* timer = Marnivo::UITimerController::instance.get();
    return timer && timer->timerTime > 0;
}

// Task types of the current level whose target in this mode is not reached yet.
void OpenTaskTypes(std::vector<Marnivo::LevelTaskType>& open) {
    open.clear();
    const Marnivo::LevelManager* levels = Marnivo::LevelManager::Instance();
    if (!levels || !CrashesCount()) return;
    for (const Marnivo::LevelTask& task : levels->GetCurrentLevel().tasks) {
        const auto index = static_cast<size_t>(task.type);
        // `stats` is indexed by task type; a type beyond its end counts as 0 crashed.
        const int32_t counted = index < levels->stats.size() ? levels->stats[index] : 0;
        // With a target of 5, a count of 4 keeps the task open and 5 closes it. None is never
        // listed, so objects of that type never match.
        if (task.type != Marnivo::LevelTaskType::None &&
            counted < task.CountFor(Marnivo::LevelDataClass::levelMode))
            open.push_back(task.type);
    }
}

bool IsOpen(const std::vector<Marnivo::LevelTaskType>& open, Marnivo::LevelTaskType type) {
    for (Marnivo::LevelTaskType candidate : open) {
        if (candidate == type) return true;
    }
    return false;
}

// A building stands while it has hit points; a utility until its volume is switched off at its crash.
bool IsStandingOfOpenType(const engine::GameObject& object, const std::vector<Marnivo::LevelTaskType>& open) {
    // An object with a BuildingController is judged by that alone, even if it is a utility as
    // well.
    if (const auto* building = object.GetComponent<Marnivo::BuildingController>())
        return building->IsAlive() && IsOpen(open, building->objectType);
    if (const auto* utility = object.GetComponent<Marnivo::UtilityController>()) {
        const auto* volume = object.GetComponent<engine::Collider>();
        return volume && volume->enabled() && IsOpen(open, utility->objectType);
    }
    return false;
}

// Gives null for an empty list; on a tie the earlier candidate stays.
engine::GameObject* NearestTo(const engine::Vector3& from,
                              const std::vector<engine::GameObject*>& candidates) {
    engine::GameObject* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (engine::GameObject* candidate : candidates) {
        engine::Vector3 offset = candidate->transform()->position() - from;
        // Height is ignored, so tall or raised objects are not put at a disadvantage: an offset of
        // (3, 40, 4) counts as 5.
        offset.y = 0;
        const float distance = glm::length(offset);
        if (distance < best) {
            best = distance;
            nearest = candidate;
        }
    }
    return nearest;
}

// Signed angle in degrees about world up from the monster's forward direction to the point,
// positive to the right; zero when either direction is flat.
float AngleTo(const engine::Transform& self, const engine::Vector3& point) {
    return engine::GroundAngle(self.forward(), point - self.position()).value_or(0);
}

}  // namespace

// The order is the priority. Rage comes before the other two, which exclude each other: enemies
// need the countdown at zero or below, task objects need it above.
const TargetSeeker::Choice TargetSeeker::kChoices[] = {&TargetSeeker::RageTarget, &TargetSeeker::NearestEnemy,
                                                       &TargetSeeker::OpenTaskObject};

// The loop decides before its first wait, so the components have to be looked up before it starts.
void TargetSeeker::Start() {
    control = GetComponent<Marnivo::PlayerUserControl>();
    autopilot = GetComponent<Marnivo::PlayerAIControl>();
    monster = GetComponent<Marnivo::PlayerColliderScript>();
    StartCoroutine(DecisionLoop());
}

engine::Coroutine TargetSeeker::DecisionLoop() {
    // decisionTime is read once here; changing it later does not alter the running loop.
    engine::WaitForSeconds wait(decisionTime);
    while (true) {
        Decide();
        co_await wait;
    }
}

void TargetSeeker::Decide() {
    engine::GameObject* chosen = nullptr;
    for (Choice choice : kChoices) {
        chosen = (this->*choice)();
        if (chosen) break;
    }
    // Done only on the step from a target to none. Releasing at every empty decision would undo
    // the autopilot's own presses.
    if (!chosen && target_) ReleaseButtons();  // the autopilot's next decision starts from released buttons
    target_ = chosen;
    if (chosen)
        Marnivo::PlayerAIControl::Steer(AngleTo(*transform(), chosen->transform()->position()), leftHeld,
                                        rightHeld);
}

// Without a target the buttons are left alone, so the autopilot's presses stand. With one, both
// are set each frame, the unheld one being released explicitly.
void TargetSeeker::LateUpdate() {
    Marnivo::PlayerUserControl* buttons = control.get();
    if (!target_ || !buttons) return;
    leftHeld ? buttons->OnLeftButtonDown() : buttons->OnLeftButtonUp();
    rightHeld ? buttons->OnRightButtonDown() : buttons->OnRightButtonUp();
}

void TargetSeeker::ReleaseButtons() {
    leftHeld = rightHeld = false;
    if (Marnivo::PlayerUserControl* buttons = control.get()) {
        buttons->OnLeftButtonUp();
        buttons->OnRightButtonUp();
    }
}

// Null here means leave it to the autopilot: either no task is open, or it already chases a
// standing object of an open type and a nearer one should not pull it away.
engine::GameObject* TargetSeeker::OpenTaskObject() const {
    OpenTaskTypes(open_);
    if (open_.empty()) return nullptr;
    const engine::GameObject* chased = autopilot ? autopilot->target.get() : nullptr;
    if (chased && IsStandingOfOpenType(*chased, open_)) return nullptr;
    candidates_.clear();
    engine::ForEachObjectOfType<Marnivo::BuildingController>([this](Marnivo::BuildingController& building) {
        if (IsStandingOfOpenType(*building.gameObject(), open_)) candidates_.push_back(building.gameObject());
    });
    engine::ForEachObjectOfType<Marnivo::UtilityController>([this](Marnivo::UtilityController& utility) {
        if (IsStandingOfOpenType(*utility.gameObject(), open_)) candidates_.push_back(utility.gameObject());
    });
    return NearestTo(transform()->position(), candidates_);
}

// Takes the nearest target within 75 degrees of forward, and one outside that only when nothing
// lies ahead. A building 40 away at 30 degrees beats one 10 away at 90, sparing the monster a turn
// while rage runs out.
engine::GameObject* TargetSeeker::RageTarget() const {
    constexpr float kAhead = 75;  // degrees either side of forward
    if (!monster || monster->RageTime() <= 0) return nullptr;
    // Rage crashes utilities on its way too: those of a task still open are as good a target.
    OpenTaskTypes(open_);
    candidates_.clear();
    engine::ForEachObjectOfType<Marnivo::BuildingController>([this](Marnivo::BuildingController& building) {
        // Any living building will do here, whatever its type. Utilities need an open task, so
        // once the countdown ends only buildings are left.
        if (building.IsAlive()) candidates_.push_back(building.gameObject());
    });
    engine::ForEachObjectOfType<Marnivo::UtilityController>([this](Marnivo::UtilityController& utility) {
        if (IsStandingOfOpenType(*utility.gameObject(), open_)) candidates_.push_back(utility.gameObject());
    });
    ahead_.clear();
    for (engine::GameObject* object : candidates_) {
        if (std::abs(AngleTo(*transform(), object->transform()->position())) <= kAhead)
            ahead_.push_back(object);
    }
    return NearestTo(transform()->position(), ahead_.empty() ? candidates_ : ahead_);
}

// Applies once the countdown has reached zero; with no timer at all it gives nothing.
engine::GameObject* TargetSeeker::NearestEnemy() const {
    const Marnivo::UITimerController* timer = Marnivo::UITimerController::instance.get();
    if (!timer || timer->timerTime > 0) return nullptr;
    candidates_.clear();
    engine::ForEachObjectOfType<Marnivo::Enemy>([this](Marnivo::Enemy& enemy) {
        // An enemy's hit points are judged through its BuildingController; enemies without one are
        // passed over.
        const auto* destructible = enemy.GetComponent<Marnivo::BuildingController>();
        if (destructible && destructible->IsAlive()) candidates_.push_back(enemy.gameObject());
    });
    return NearestTo(transform()->position(), candidates_);
}

}  // namespace vorgan
