#pragma once

#include <cstdint>
#include <vector>

namespace Marnivo {

// One upgrade table: the value at each level, and the price of going from each level to the next.
struct HelperUpgradeStruct {
    std::vector<float> valuesArray;
    std::vector<int32_t> priceArray;  // its length is the highest level

    // The value at `level`; the last value beyond the table, the first below it, 0 when empty.
    float ValueAt(int32_t level) const;
};

}  // namespace Marnivo
