#pragma once

#include <functional>

namespace engine {

// Static state of the game (instance slots, level statics, run-wide flags) registers a reset here;
// every new Runtime runs them all, so each run starts from a clean world.
//   static engine::StaticReset reset([] { instance = nullptr; });
class StaticReset {
public:
    explicit StaticReset(std::function<void()> reset);
    static void RunAll();
};

}  // namespace engine
