#pragma once
// The yardstick of the file benchmarks: the bare form of a durable save (bytes, or pugixml's
// output, to a temporary file beside the target, flushed to disk, then renamed over it), and a
// timing of two tasks in turn, so that both meet the same load of the disk.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <pugixml.hpp>
#include <unistd.h>

namespace tvk::bench {

struct FdWriter : pugi::xml_writer {
    int fd;
    explicit FdWriter(int f) : fd(f) {}
    void write(const void* data, size_t size) override {
        const char* p = static_cast<const char*>(data);
        while (size > 0) {
            ssize_t n = ::write(fd, p, size);
            if (n <= 0) std::abort();
            p += n;
            size -= static_cast<size_t>(n);
        }
    }
};

// Opens the temporary file, lets fill write into it, flushes it to disk and renames it over path.
template <class Fill>
void durable_write(const std::filesystem::path& path, Fill&& fill) {
    std::string tmp = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
    int fd = mkstemp(tmp.data());
    if (fd < 0) std::abort();
    FdWriter w(fd);
    fill(w);
    if (fsync(fd) != 0 || close(fd) != 0 || std::rename(tmp.c_str(), path.c_str()) != 0) std::abort();
}

inline void durable_write_xml(const std::filesystem::path& path, const pugi::xml_document& doc) {
    durable_write(path, [&](FdWriter& w) { doc.save(w, "", pugi::format_raw | pugi::format_no_declaration); });
}

inline void durable_write_bytes(const std::filesystem::path& path, const void* data, size_t size) {
    durable_write(path, [&](FdWriter& w) { w.write(data, size); });
}

struct Paired {
    double a_ms, b_ms;   // medians of each
    double ratio;        // median of a / b over the runs
};

template <class A, class B>
Paired paired_ms(int runs, A&& a, B&& b) {
    using Clock = std::chrono::steady_clock;
    auto time = [](auto& f) {
        auto t0 = Clock::now();
        f();
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    };
    std::vector<double> as, bs, ratios;
    for (int i = 0; i < runs; ++i) {
        as.push_back(time(a));
        bs.push_back(time(b));
        ratios.push_back(as.back() / bs.back());
    }
    auto median = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    return {median(as), median(bs), median(ratios)};
}

}  // namespace tvk::bench
