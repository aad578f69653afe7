#pragma once

#include <optional>
#include <vector>

namespace vorgan {

struct Interval {
    double low = 0;
    double high = 0;
};

// The 95 % Wilson score interval of a rate of `successes` in `trials`; 0 to 1 when there are none.
// Unlike the normal approximation it stays inside 0..1 and is sound for the small counts of a batch.
Interval WilsonInterval(int successes, int trials);

// The p-th quantile (0..1) by linear interpolation between the nearest ranks; none for no values.
std::optional<double> Quantile(std::vector<double> values, double p);

}  // namespace vorgan
