/*
 * Plays one clip through an audio source handed in by Init; until a source is set, playing and
 * stopping do nothing. Effects pass the clip with each call, while music relies on the clip that
 * Init stored in the source.
 */
#include "game/services/Sound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"

namespace Marnivo {

engine::AudioSource* Sound::source() const {
    return source_.get();
}

void Sound::Init(engine::AudioSource* src) {
    source_ = src;
    if (src) src->clip = clip;
}

void Sound::Play() {
    engine::AudioSource* src = source_.get();
    if (!src) return;
    // Overlapping plays keep the volume and pitch drawn at the fresh start.
    if (!src->isPlaying()) {
        // With volume 0.5 and a fluctuation of 0.1, the drawn volume lies between 0.4 and 0.6; a
        // zero fluctuation gives the plain value.
        src->volume = volume + engine::Random::Range(-volumeFluctuation, volumeFluctuation);
        src->pitch = pitch + engine::Random::Range(-pitchFluctuation, pitchFluctuation);
    }
    src->PlayOneShot(clip);
}

void Sound::Stop() {
    if (engine::AudioSource* src = source_.get()) src->Stop();
}

void Sound::PlayMusic() {
    engine::AudioSource* src = source_.get();
    if (!src) return;
    src->volume = volume;
    src->pitch = pitch;
    src->loop = true;
    src->Play();
}

}  // namespace Marnivo
