/*
 * Checks the two statistics helpers against fixed numbers, including empty input and the ends of
 * their ranges.
 */
#include <gtest/gtest.h>

#include "app/BatchStatistics.h"

namespace {

using vorgan::Quantile;
using vorgan::WilsonInterval;

// With no wins in n trials the upper end is z²/(n + z²); for n = 10 and z = 1.96 that is
// 3.84/13.84, or 0.2775.
TEST(BatchStatisticsTest, WilsonIntervalsStayInsideZeroToOne) {
    const struct {
        int successes, trials;
        double low, high;
    } cases[] = {
        {5, 10, 0.2366, 0.7634},  {0, 10, 0.0, 0.2775},  // all lost: the interval still leaves room above 0
        {10, 10, 0.7225, 1.0},                           // all won
        {1, 1, 0.2065, 1.0},      {0, 0, 0.0, 1.0},      // nothing known
        {18, 20, 0.6990, 0.9721},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::to_string(row.successes) + "/" + std::to_string(row.trials));
        const vorgan::Interval interval = WilsonInterval(row.successes, row.trials);
        EXPECT_NEAR(interval.low, row.low, 1e-4);
        EXPECT_NEAR(interval.high, row.high, 1e-4);
    }
}

// The rank is q * (n - 1) in sorted order: 0.1 over eleven values is rank 1, giving 20. Empty
// input gives no value.
TEST(BatchStatisticsTest, QuantilesInterpolateBetweenRanks) {
    EXPECT_FALSE(Quantile({}, 0.5));
    EXPECT_EQ(Quantile({7}, 0.1), 7);
    EXPECT_EQ(Quantile({4, 1, 3, 2}, 0.5), 2.5);  // unsorted in, median of the middle pair
    EXPECT_DOUBLE_EQ(*Quantile({10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110}, 0.1), 20);
    EXPECT_DOUBLE_EQ(*Quantile({0, 10}, 0.9), 9);
    EXPECT_EQ(Quantile({1, 2}, 0), 1);
    EXPECT_EQ(Quantile({1, 2}, 1), 2);
}

}  // namespace
