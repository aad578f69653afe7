#pragma once

#include <filesystem>
#include <iosfwd>
#include <vector>

#include "app/BalanceBatch.h"

namespace vorgan {

// `vorgan balance`: plays the batch's runs that the folder does not hold yet in `jobs` worker
// processes, then writes its tables and pictures there. Returns the process exit code.
int RunBalance(const BalanceBatch& batch, int jobs, const std::filesystem::path& folder, std::ostream& out,
               std::ostream& err);

// `vorgan balance merge`: the runs of the shards' folders, joined in `folder` with tables and pictures
// of the whole batch. Returns the process exit code; runs missing from every shard make it fail.
int MergeBalance(const std::vector<std::filesystem::path>& shards, const std::filesystem::path& folder,
                 std::ostream& out, std::ostream& err);

}  // namespace vorgan
