/*
 * Two independent functions without shared state, for judging rates and spreads from small
 * samples.
 */
#include "app/BatchStatistics.h"

#include <algorithm>
#include <cmath>

namespace vorgan {

Interval WilsonInterval(int successes, int trials) {
    if (trials <= 0) return {0, 1};
    constexpr double z = 1.959963984540054;  // two-sided 95 %
    const double n = trials;
    const double rate = successes / n;
    const double centre = (rate + z * z / (2 * n)) / (1 + z * z / n);
    const double halfWidth = z / (1 + z * z / n) * std::sqrt(rate * (1 - rate) / n + z * z / (4 * n * n));
    // 5 of 10 gives about 0.24 to 0.76; the clamps catch rounding at the ends.
    return {std::max(0.0, centre - halfWidth), std::min(1.0, centre + halfWidth)};
}

std::optional<double> Quantile(std::vector<double> values, double p) {
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    // For 1, 2, 3, 4 and p 0.5 the rank is 1.5, halfway between 2 and 3: 2.5.
    const double rank = std::clamp(p, 0.0, 1.0) * static_cast<double>(values.size() - 1);
    const size_t below = static_cast<size_t>(std::floor(rank));
    // Keeps p = 1 inside the array.
    const size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (rank - static_cast<double>(below)) * (values[above] - values[below]);
}

}  // namespace vorgan
