#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/MonsterSettings.h"

namespace Marnivo {

class SoundManager;

// Defines the root object: owns the monster roster, starts the music once per run, applies the
// one-time version bonus and holds the run-wide cheat and pause switches.
class GameManager : public engine::Behaviour {
public:
    static engine::Ref<GameManager> gm;

    bool cheatMode = false;
    bool pauseMode = false;
    std::vector<MonsterSettings> monsterData;

    bool relaxedMode() const;

    void Awake() override;
    void Start() override;

    bool UpdateMonsterUnlockStatus();
    void ChangeMonster(int monsterOffset);
    engine::SpritePtr GetSprite(UIPlace place);
    // The selected monster's settings; monster 0 when the stored selection is out of range, null
    // only with an empty roster.
    MonsterSettings* GetMonsterSettings();
    // The stored selection when it names a roster entry, otherwise 0.
    int SelectedMonsterIndex() const;

private:
    engine::Ref<SoundManager> soundManager;
};

}  // namespace Marnivo
