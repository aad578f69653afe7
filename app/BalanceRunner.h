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

    // Plays the shard's runs that have no result yet; a damaged result in the folder is logged and
    // played again. False when any of them failed (each is logged).
    bool Run(int jobs, std::ostream& out);
    // The results of the shard's runs once Run is over, kept from before or played now, in batch
    // order; failed ones are left out.
    const std::vector<RunResult>& Finished() const { return finished_; }

private:
    std::filesystem::path program_;
    BalanceBatch batch_;
    std::filesystem::path folder_;
    std::vector<RunResult> finished_;
};

// A run's result from its file in a batch folder; none (logged) when missing or damaged.
std::optional<RunResult> ReadRun(const std::filesystem::path& batchFolder, const RunKey& key,
                                 std::ostream& log);

}  // namespace vorgan
