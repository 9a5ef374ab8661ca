#pragma once
// The bare form of a durable save, the yardstick of the file benchmarks: bytes (or pugixml's
// output) to a temporary file beside the target, flushed to disk, then renamed over it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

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

}  // namespace tvk::bench
