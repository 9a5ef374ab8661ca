#pragma once
// Timing of the benchmark programs: the median of several runs.
#include <algorithm>
#include <chrono>
#include <vector>

namespace tvk::bench {

// The median, in milliseconds, of repeats runs of f.
template <class F>
double median_ms(int repeats, F&& f) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> v;
    for (int i = 0; i < repeats; ++i) {
        auto a = Clock::now();
        f();
        v.push_back(std::chrono::duration<double, std::milli>(Clock::now() - a).count());
    }
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace tvk::bench
