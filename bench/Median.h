#pragma once
// The median time of repeated runs, as every benchmark here reports it.
#include <algorithm>
#include <chrono>
#include <vector>

namespace tvk::bench {

template <class F>
double median_ms(int repeats, F&& f) {
    std::vector<double> v;
    for (int i = 0; i < repeats; ++i) {
        const auto a = std::chrono::steady_clock::now();
        f();
        v.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count());
    }
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace tvk::bench
