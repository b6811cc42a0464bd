#pragma once

#include <algorithm>
#include <vector>

// The middle of the figures (the mean of the two middle ones for an even
// count); the caller passes at least one.
inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    size_t m = v.size() / 2;
    return v.size() % 2 == 1 ? v[m] : (v[m - 1] + v[m]) / 2;
}
