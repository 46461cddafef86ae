#pragma once
// Figures the benchmarks print.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

// Nearest rank: the smallest value with at least fraction of the values at or below it; 0
// when there are none.
inline double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    return values[std::max<std::size_t>(rank, 1) - 1];
}
