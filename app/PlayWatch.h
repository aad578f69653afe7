#pragma once

namespace vorgan {

// Told of every frame of a level in play, just before and just after it: the benchmark's view, which
// leaves out the start-up flow, the loading and the level end.
class PlayWatch {
public:
    virtual ~PlayWatch() = default;
    virtual void FrameBegins() = 0;
    virtual void FrameEnded() = 0;
};

}  // namespace vorgan
