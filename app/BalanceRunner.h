#pragma once

#include <filesystem>
#include <iosfwd>
#include <vector>

#include "app/BalanceBatch.h"
#include "app/BalanceReport.h"

namespace vorgan {

// The runs of a batch folder: each one a level run of `vorgan play` in a process of its own, with its
// own data folder, `jobs` at a time. A run's result is moved into runs/ whole once it is complete, so
// an interrupted batch keeps every finished run and a second call plays only the rest.
class BalanceRunner {
public:
    BalanceRunner(BalanceBatch batch, std::filesystem::path folder, std::filesystem::path program);

    // The results of the shard's runs found in the folder, in batch order; damaged ones are logged and
    // left out, so that Run plays them again.
    std::vector<RunResult> Finished(std::ostream& log) const;

    // Plays the shard's runs that have no result yet. False when any of them failed (each is logged).
    bool Run(int jobs, std::ostream& out);

private:
    std::filesystem::path program_;
    BalanceBatch batch_;
    std::filesystem::path folder_;
};

// A run's result from its file in a batch folder; none (logged) when missing or damaged.
std::optional<RunResult> ReadRun(const std::filesystem::path& batchFolder, const RunKey& key,
                                 std::ostream& log);

}  // namespace vorgan
