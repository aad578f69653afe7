#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace Marnivo {

// One named sound and the audio source that plays it.
class Sound {
public:
    std::string name;
    engine::AudioClipPtr clip;
    float volume = 0.5f;
    float volumeFluctuation = 0;
    float pitch = 1;
    float pitchFluctuation = 0;

    engine::AudioSource* source() const;

    void Init(engine::AudioSource* src);
    // A one-shot; a fresh start (nothing playing) draws a new volume and pitch.
    void Play();
    void Stop();
    void PlayMusic();

private:
    engine::Ref<engine::AudioSource> source_;
};

}  // namespace Marnivo
