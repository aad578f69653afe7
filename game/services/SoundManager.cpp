/*
 * Resolves a sound name to a Sound and plays or stops it on that sound's audio source. Awake
 * builds a source per entry and the name table, and lookups before that fail with a warning. Play
 * and PlayMusic check the mute switch only after the lookup, so an unknown name is reported even
 * while muted. Mute requests from other threads pass through an atomic counter that a coroutine
 * drains on the main thread.
 */
#include "game/services/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/StaticReset.h"
#include "game/core/GameManager.h"
#include "game/core/PersistentDataManager.h"
#include "game/core/SingleInstance.h"

namespace Marnivo {

namespace {
engine::Ref<SoundManager> instance;
engine::StaticReset reset([] { instance = nullptr; });

// Without a player record, sound counts as switched on.
bool Muted() {
    PersistentDataManager* record = PersistentDataManager::Instance();
    return record && record->soundMuted;
}
}  // namespace

SoundManager* SoundManager::Instance() {
    return SingleInstanceOrError(instance, "SoundManager");
}

void SoundManager::Awake() {
    // An instance that fails to claim the slot builds no sources or table and starts no coroutine.
    if (!ClaimSingleInstance(instance, this, "SoundManager")) return;
    for (size_t i = 0; i < sounds.size(); ++i) {
        engine::GameObject* holder =
            engine::GameObject::Create("Sound" + std::to_string(i) + "_" + sounds[i].name, gameObject());
        sounds[i].Init(holder->AddComponent<engine::AudioSource>());
        // emplace keeps the existing entry, so a repeated name still gets its own source but
        // cannot be looked up. The table holds indices, and Lookup returns pointers into the
        // vector, so `sounds` must not be resized afterwards.
        if (!soundsTable.emplace(sounds[i].name, i).second) {
            engine::Debug::LogWarning("SoundManager: duplicate sound name (" + sounds[i].name +
                                      "), the first is used");
        }
    }
    tableBuilt = true;
    StartCoroutine(ServeMuteRequests());
}

Sound* SoundManager::Lookup(const std::string& soundName) {
    if (!tableBuilt) {
        engine::Debug::LogWarning("SoundManager: Not inited (" + soundName + ")");
        return nullptr;
    }
    auto global = soundsTable.find(soundName);
    MonsterSettings* monster = GameManager::gm ? GameManager::gm->GetMonsterSettings() : nullptr;
    // The monster's version wins over the global one. If it has no source yet, it borrows the
    // global entry's, and Init also puts the monster's clip into that shared source.
    if (Sound* own = monster ? monster->GetSound(soundName) : nullptr) {
        if (!own->source()) {
            if (global == soundsTable.end()) return nullptr;  // no global counterpart: silently nothing
            own->Init(sounds[global->second].source());       // both share one source from now on
        }
        return own;
    }
    if (global != soundsTable.end()) return &sounds[global->second];
    engine::Debug::LogWarning("SoundManager: No sound found (" + soundName + ")");
    return nullptr;
}

void SoundManager::Play(const std::string& soundName) {
    Sound* sound = Lookup(soundName);
    if (sound && !Muted()) sound->Play();
}

void SoundManager::PlayMusic(const std::string& soundName) {
    Sound* sound = Lookup(soundName);
    // Remembered even while muted, so that unmuting can start it; a failed lookup clears it.
    lastMusic = sound;
    if (sound && !Muted()) sound->PlayMusic();
}

void SoundManager::Stop(const std::string& soundName) {
    if (Sound* sound = Lookup(soundName)) sound->Stop();
}

void SoundManager::StopAll() {
    for (Sound& sound : sounds) sound.Stop();
}

// Applies the switch's current state and does not flip it, so the caller changes the record first.
void SoundManager::ToggleMute() {
    if (Muted()) {
        StopAll();
        return;
    }
    engine::Debug::Log("Trying to restore music");
    if (lastMusic) {
        engine::Debug::Log("Music restarted");
        lastMusic->PlayMusic();
    }
}

void SoundManager::ToggleMuteFromAnotherThread() {
    toggledMuteFromAnotherThread.fetch_add(1);
}

engine::Coroutine SoundManager::ServeMuteRequests() {
    engine::WaitForSecondsRealtime halfSecond(0.5);
    while (true) {
        co_await halfSecond;
        // Take one request, if any, without racing the threads that add them.
        int32_t pending = toggledMuteFromAnotherThread.load();
        // A failed exchange reloads `pending`, so the loop ends at zero or after taking one
        // request. On success `pending` keeps its old value: with 2 requests the counter drops to
        // 1, ToggleMute runs, and the other waits for the next round.
        while (pending > 0 && !toggledMuteFromAnotherThread.compare_exchange_weak(pending, pending - 1)) {
        }
        if (pending > 0) ToggleMute();
    }
}

}  // namespace Marnivo
