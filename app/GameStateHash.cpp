/*
 * Gathers named figures from the runtime and the game's singletons into one engine::StateHash,
 * readable values first and hashed bulk data after them. A part that is absent, such as the
 * monster or the level manager, adds no entry, so the set of names depends on the scene at hand.
 */
#include "app/GameStateHash.h"

#include <string>

#include "engine/core/Runtime.h"
#include "game/core/LevelDataClass.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelTaskType.h"
#include "game/core/MonsterSelector.h"
#include "game/core/PersistentDataManager.h"
#include "game/core/SaveRecordFormat.h"
#include "game/core/UITimerController.h"
#include "game/monster/PlayerColliderScript.h"

namespace vorgan {

engine::StateHash HashGameState(engine::Runtime& runtime) {
    engine::StateHash state;
    state.Add("scene", runtime.scenes().activeSceneName());
    state.Add("game time", runtime.clock().time);
    engine::GameObject* player = Marnivo::MonsterSelector::Player();
    // A missing player and a player without this component are treated alike: the four monster
    // entries are left out.
    if (const auto* monster = player ? player->GetComponent<Marnivo::PlayerColliderScript>() : nullptr) {
        state.Add("health", monster->hp());
        state.Add("score", monster->score());
        state.Add("rage time", monster->RageTime());
        state.Add("fire breath time", monster->FirebreathTime());
    }
    if (const Marnivo::LevelManager* levels = Marnivo::LevelManager::Instance()) {
        // The index into stats doubles as the task type, so the array and the enum must keep the
        // same order for the names to fit the figures.
        for (size_t type = 0; type < levels->stats.size(); ++type)
            state.Add(std::string("crashed ") + Marnivo::ToString(static_cast<Marnivo::LevelTaskType>(type)),
                      levels->stats[type]);
    }
    if (const Marnivo::UITimerController* timer = Marnivo::UITimerController::instance.get())
        state.Add("countdown", timer->timerTime);
    // Added in each scene, as these are static counters that need no object; the text reads like
    // "3 of 10 destroyed".
    state.Add("enemies", std::to_string(Marnivo::LevelDataClass::enemiesDestroyed) + " of " +
                             std::to_string(Marnivo::LevelDataClass::enemiesCount) + " destroyed");
    if (const Marnivo::PersistentDataManager* record = Marnivo::PersistentDataManager::Instance()) {
        state.Add("rads", record->coinCount);
        state.Add("rage charges", record->rageCount);
        state.Add("fire breath charges", record->firebreathCount);
        // The rest of the record (stars, upgrades, dates) as one hash.
        state.Add("record", engine::HashText(engine::HashBytes(Marnivo::WriteSaveRecord(*record))));
    }
    // Last: a named figure that differs tells more than the transforms' hash.
    state.AddTransforms(runtime.world());
    return state;
}

}  // namespace vorgan
