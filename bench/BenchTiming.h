#pragma once
// What the benchmarks measure with: the median time of repeated runs, and a bare durable write
// (a temporary file, flushed to disk, renamed) to set a save beside.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <pugixml.hpp>
#include <unistd.h>

namespace tvk::bench {

using Clock = std::chrono::steady_clock;

inline double ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class F>
double median_ms(int repeats, F&& f) {
    std::vector<double> v;
    for (int i = 0; i < repeats; ++i) {
        auto a = Clock::now();
        f();
        v.push_back(ms(a, Clock::now()));
    }
    return median(std::move(v));
}

// The medians of a and b run by turns, so that both meet the same load of the machine (a disk
// that others use makes a flush take from one to several milliseconds).
template <class A, class B>
std::pair<double, double> paired_median_ms(int repeats, A&& a, B&& b) {
    std::vector<double> va, vb;
    for (int i = 0; i < repeats; ++i) {
        auto t0 = Clock::now();
        a();
        auto t1 = Clock::now();
        b();
        va.push_back(ms(t0, t1));
        vb.push_back(ms(t1, Clock::now()));
    }
    return {median(std::move(va)), median(std::move(vb))};
}

// Writes bytes to path without the program's layer; aborts on failure.
inline void bare_durable_write(const std::filesystem::path& path, const std::string& bytes) {
    const std::string tmp = path.string() + ".tmp";
    const int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || fsync(fd) != 0) std::abort();
    close(fd);
    if (rename(tmp.c_str(), path.c_str()) != 0) std::abort();
}

// pugixml's output of doc (raw, no declaration) written as it comes into a temporary file,
// flushed to disk and renamed over path; aborts on failure.
inline void bare_durable_write_xml(const std::filesystem::path& path, const pugi::xml_document& doc) {
    struct Fd_Writer : pugi::xml_writer {
        int fd = -1;
        void write(const void* data, size_t size) override {
            if (::write(fd, data, size) != static_cast<ssize_t>(size)) std::abort();
        }
    } w;
    const std::string tmp = path.string() + ".tmp";
    w.fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (w.fd < 0) std::abort();
    doc.save(w, "", pugi::format_raw | pugi::format_no_declaration);
    if (fsync(w.fd) != 0) std::abort();
    close(w.fd);
    if (rename(tmp.c_str(), path.c_str()) != 0) std::abort();
}

}  // namespace tvk::bench
