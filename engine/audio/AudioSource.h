#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

// Plays clips. Headless, playback follows the virtual real-time clock: a clip plays for its length
// divided by the pitch, and isPlaying tells whether anything is still sounding.
class AudioSource final : public Component {
public:
    AudioClipPtr clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;

    // Starts `clip` from the beginning (replacing its earlier playback, not the one-shots).
    void Play();
    // Plays `oneShot` on top of whatever sounds, at the source's current volume and pitch.
    void PlayOneShot(const AudioClipPtr& oneShot);
    // Silences everything, one-shots included.
    void Stop();
    bool isPlaying() const;

    int playCount() const { return playCount_; }
    int oneShotCount() const { return oneShotCount_; }
    const AudioClipPtr& lastOneShot() const { return lastOneShot_; }

private:
    double EndOf(const AudioClip& played) const;
    double Now() const;

    bool mainPlaying_ = false;
    bool mainLoops_ = false;
    double mainEnd_ = 0;
    std::vector<double> oneShotEnds_;
    int playCount_ = 0;
    int oneShotCount_ = 0;
    AudioClipPtr lastOneShot_;
};

}  // namespace engine
