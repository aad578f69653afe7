/*
 * Plays a short fading sine tone for each sound the game starts. Follow compares the play counters
 * of the audio sources with those it saw last and calls Start for the ones that grew; Start queues
 * a voice, and SDL calls Mix on its audio thread to add the voices up. Both threads use voices_,
 * so Start takes the device lock, which SDL also holds during the callback. Without a device the
 * game runs on silently.
 */
#include "app/window/ToneAudio.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace vorgan {

namespace {

constexpr float kLongestTone = 0.25f;  // seconds
// Voices are summed: six at full volume reach 0.9, still inside the range of -1 to 1.
constexpr float kLoudness = 0.15f;
constexpr float kLowest = 220;
constexpr int kSemitones = 24;

}  // namespace

ToneAudio::ToneAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Debug::LogWarning(std::string("No sound: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    wanted.callback = &ToneAudio::Mix;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device_ == 0) {
        engine::Debug::LogWarning(std::string("No sound: ") + SDL_GetError());
        return;
    }
    rate_ = got.freq;
    // The device opens paused, so Mix does not run before rate_, which it divides by, is set.
    SDL_PauseAudioDevice(device_, 0);
}

ToneAudio::~ToneAudio() {
    // Closing stops the callback, which uses this object, before the members go.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
}

float ToneAudio::PitchOf(const std::string& clipName) {
    uint32_t hash = 2166136261u;
    for (const char c : clipName) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    // Twelve steps double the pitch: a remainder of 12 gives 440, and the highest, 23, about 831.
    return kLowest * std::pow(2.0f, static_cast<float>(hash % kSemitones) / 12.0f);
}

void ToneAudio::Follow() {
    std::erase_if(heard_, [](const Heard& heard) { return !heard.source; });
    for (engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>(true)) {
        auto known = std::find_if(heard_.begin(), heard_.end(),
                                  [source](const Heard& heard) { return heard.source.get() == source; });
        if (known == heard_.end()) {
            // Counters start at 0, so a source that played before it was first seen still sounds.
            heard_.push_back({engine::Ref<engine::AudioSource>(source), 0, 0});
            known = heard_.end() - 1;
        }
        // Several plays between two calls give one tone. Looping sources stay silent here, but
        // their count is still recorded below.
        if (source->playCount() > known->plays && !source->loop) Start(source->clip, source->volume);
        if (source->oneShotCount() > known->oneShots) Start(source->lastOneShot(), source->volume);
        known->plays = source->playCount();
        known->oneShots = source->oneShotCount();
    }
}

void ToneAudio::Start(const engine::AudioClipPtr& clip, float volume) {
    if (device_ == 0 || !clip) return;
    Voice voice;
    voice.frequency = PitchOf(clip->name);
    voice.volume = std::clamp(volume, 0.0f, 1.0f) * kLoudness;
    // A clip of 2 seconds is cut to 0.25, or 11025 samples at 44100 Hz. The lower bound keeps
    // samplesTotal above zero for the division in Mix.
    const float seconds = std::clamp(clip->length, 0.05f, kLongestTone);
    voice.samplesTotal = voice.samplesLeft = static_cast<int>(seconds * static_cast<float>(rate_));
    SDL_LockAudioDevice(device_);
    voices_.push_back(voice);
    SDL_UnlockAudioDevice(device_);
}

void ToneAudio::Mix(void* self, uint8_t* stream, int bytes) {
    auto& audio = *static_cast<ToneAudio*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    const int count = bytes / static_cast<int>(sizeof(float));
    // SDL plays whatever the buffer holds, so it is silenced first and the voices are added on
    // top.
    std::fill(out, out + count, 0.0f);
    const double step = 2 * std::numbers::pi / audio.rate_;
    for (Voice& voice : audio.voices_) {
        for (int i = 0; i < count && voice.samplesLeft > 0; ++i, --voice.samplesLeft) {
            const float fade = static_cast<float>(voice.samplesLeft) / static_cast<float>(voice.samplesTotal);
            out[i] += voice.volume * fade * static_cast<float>(std::sin(voice.phase));
            // The phase stays with the voice, so the wave goes on smoothly in the next buffer
            // instead of clicking.
            voice.phase += step * voice.frequency;
        }
    }
    std::erase_if(audio.voices_, [](const Voice& voice) { return voice.samplesLeft <= 0; });
}

}  // namespace vorgan
