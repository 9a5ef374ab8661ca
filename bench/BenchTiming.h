#pragma once
// What the benchmarks measure with: the median time of repeated runs, and a bare durable write
// (a temporary file, flushed to disk, renamed) to set a save beside.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace tvk::bench {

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

// Writes bytes to path without the program's layer; aborts on failure.
inline void bare_durable_write(const std::filesystem::path& path, const std::string& bytes) {
    const std::string tmp = path.string() + ".tmp";
    const int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || fsync(fd) != 0) std::abort();
    close(fd);
    if (rename(tmp.c_str(), path.c_str()) != 0) std::abort();
}

}  // namespace tvk::bench
