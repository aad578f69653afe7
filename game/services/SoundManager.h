#pragma once

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/services/Sound.h"
#include "game/services/SoundID.h"

namespace Marnivo {

// Plays every effect and the music by name. The selected monster's own version of a sound takes
// precedence; the player's sound switch silences everything.
class SoundManager : public engine::Behaviour {
public:
    std::vector<Sound> sounds;

    static SoundManager* Instance();

    void Awake() override;

    void Play(const std::string& soundName);
    void PlayMusic(const std::string& soundName);
    void Stop(const std::string& soundName);
    void StopAll();
    void ToggleMute();
    // Any thread: asks for a ToggleMute on the main thread (one served every half second).
    void ToggleMuteFromAnotherThread();

private:
    Sound* Lookup(const std::string& soundName);
    engine::Coroutine ServeMuteRequests();

    std::map<std::string, size_t> soundsTable;  // name to index in `sounds`
    bool tableBuilt = false;
    Sound* lastMusic = nullptr;
    std::atomic<int32_t> toggledMuteFromAnotherThread{0};
};

}  // namespace Marnivo
