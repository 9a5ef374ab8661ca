#pragma once
// The median time of repeated runs, as every benchmark here reports it.
#include <algorithm>
#include <chrono>
#include <ctime>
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

// The same in processor time of the calling thread, which other programs on a busy machine
// disturb less than the wall clock.
template <class F>
double median_cpu_ms(int repeats, F&& f) {
    auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    };
    std::vector<double> v;
    for (int i = 0; i < repeats; ++i) {
        const double a = now();
        f();
        v.push_back(now() - a);
    }
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace tvk::bench
