#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

namespace vorgan {

// Sounds the game's audio sources through the desktop's speakers: each clip that starts plays as a
// short tone of its own pitch (music loops stay silent). It only follows what the sources play, so
// the game's sound switch, which stops and skips playing, mutes it too.
class ToneAudio {
public:
    ToneAudio();  // without an audio device, a log line and silence
    ~ToneAudio();
    ToneAudio(const ToneAudio&) = delete;
    ToneAudio& operator=(const ToneAudio&) = delete;

    // Once a frame: starts a tone for every clip started since the last call.
    void Follow();

    // The tone's frequency in Hz for a clip's name: the same name always sounds the same.
    static float PitchOf(const std::string& clipName);

private:
    struct Voice {
        float frequency = 0;
        float volume = 0;
        int samplesLeft = 0;
        int samplesTotal = 0;
        double phase = 0;
    };
    struct Heard {
        engine::Ref<engine::AudioSource> source;
        int plays = 0;
        int oneShots = 0;
    };

    static void Mix(void* self, uint8_t* stream, int bytes);
    void Start(const engine::AudioClipPtr& clip, float volume);

    uint32_t device_ = 0;
    int rate_ = 0;
    std::vector<Voice> voices_;  // guarded by the device lock
    std::vector<Heard> heard_;
};

}  // namespace vorgan
