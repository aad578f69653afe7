#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameSession.h"
#include "app/PlayWatch.h"
#include "app/ReplayRecord.h"

namespace engine {
class Runtime;
}

namespace vorgan {

// Takes the run's state at the first frame past every 10 s of game time, and at its end.
class StateCheckpoints final : public PlayWatch {
public:
    explicit StateCheckpoints(engine::Runtime& runtime) : runtime_(runtime) {}

    void FrameBegins() override {}
    void FrameEnded() override;
    void AtEnd();
    const std::vector<Checkpoint>& taken() const { return taken_; }

private:
    void Take();

    engine::Runtime& runtime_;
    std::vector<Checkpoint> taken_;
    double next_ = kInterval;

    static constexpr double kInterval = 10;
};

// Where two runs went apart, "at 20.01 s of game time: health: 87.5 recorded, 90 replayed"; empty
// when every checkpoint agrees.
std::string FirstDifference(const std::vector<Checkpoint>& recorded, const std::vector<Checkpoint>& replayed);

// The record of a run about to be played, with everything but its checkpoints: seed, content hash,
// options, the data folder's files as they are now, and the input script's lines. Fixes the session's
// wall clock, so that the replay's clock starts at the very same instant.
ReplayRecord BeginRecord(SessionOptions& options, const std::filesystem::path& dataFolder,
                         const PlayOptions& play, LevelRange levels, std::string_view inputScript);

enum class ReplayResult { same, different, refused, failed };

// Plays the recorded run again on the content folder, in a temporary data folder of its own, and
// compares its state with the recording's checkpoints.
ReplayResult Replay(const std::filesystem::path& file, const std::filesystem::path& contentFolder,
                    std::ostream& out, std::ostream& err);

}  // namespace vorgan
