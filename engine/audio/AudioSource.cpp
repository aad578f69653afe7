/*
 * Models playback as end times on the unscaled clock: starting a clip stores its end, and
 * isPlaying compares that with now. Changing `pitch` or `loop` later therefore leaves running
 * playback as it was.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

double AudioSource::Now() const {
    return Time::unscaledTimeAsDouble();
}

double AudioSource::EndOf(const AudioClip& played) const {
    // A 3 s clip at pitch 2 or -2 lasts 1.5 s; the 0.01 floor avoids dividing by zero.
    return Now() + played.length / std::max(std::abs(pitch), 0.01f);
}

void AudioSource::Play() {
    if (!clip) return;
    mainPlaying_ = true;
    mainLoops_ = loop;
    mainEnd_ = EndOf(*clip);
    ++playCount_;
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot) {
    if (!oneShot) return;
    const double now = Now();
    // Dropping ended one-shots here keeps the list from growing with every shot.
    oneShotEnds_.erase(
        std::remove_if(oneShotEnds_.begin(), oneShotEnds_.end(), [&](double end) { return end <= now; }),
        oneShotEnds_.end());
    oneShotEnds_.push_back(EndOf(*oneShot));
    lastOneShot_ = oneShot;
    ++oneShotCount_;
}

void AudioSource::Stop() {
    mainPlaying_ = false;
    oneShotEnds_.clear();
}

bool AudioSource::isPlaying() const {
    const double now = Now();
    // A looping clip ignores its end time.
    if (mainPlaying_ && (mainLoops_ || now < mainEnd_)) return true;
    return std::any_of(oneShotEnds_.begin(), oneShotEnds_.end(), [&](double end) { return now < end; });
}

}  // namespace engine
