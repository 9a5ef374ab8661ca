#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tvk {

namespace {

std::string reason(int err) { return std::strerror(err); }

Written_File_Hook g_written_hook = nullptr;

[[noreturn]] void fail(const std::filesystem::path& path, const std::string& what, int err) {
    throw FileError("Cannot write the file " + path.string() + ": " + what + " (" + reason(err) + ")");
}

}  // namespace

void write_file_atomic(const std::filesystem::path& path, std::string_view bytes, bool owner_only) {
    std::filesystem::path dir = path.parent_path();
    if (dir.empty()) dir = ".";
    std::string tmpl = (dir / ("." + path.filename().string() + ".XXXXXX")).string();
    int fd = mkstemp(tmpl.data());
    if (fd < 0) fail(path, "cannot create a temporary file", errno);
    const std::string tmp = tmpl;
    auto cleanup = [&](const std::string& what, int err) {
        close(fd);
        unlink(tmp.c_str());
        fail(path, what, err);
    };
    mode_t mode = owner_only ? 0600 : 0644;
    if (!owner_only) {
        // Keep the permissions of the file being replaced, when there is one.
        struct stat st {};
        if (stat(path.c_str(), &st) == 0) mode = st.st_mode & 07777;
    }
    if (fchmod(fd, mode) != 0) cleanup("cannot set permissions", errno);
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            cleanup("write failed", errno);
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (fsync(fd) != 0) cleanup("flush failed", errno);
    if (close(fd) != 0) {
        int err = errno;
        unlink(tmp.c_str());
        fail(path, "close failed", err);
    }
    if (rename(tmp.c_str(), path.c_str()) != 0) {
        int err = errno;
        unlink(tmp.c_str());
        fail(path, "cannot replace the file", err);
    }
    if (g_written_hook) g_written_hook(path);
}

void set_written_file_hook(Written_File_Hook hook) { g_written_hook = hook; }

std::string read_file_bounded(const std::filesystem::path& path, std::size_t max_bytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw FileError("Cannot read the file " + path.string() + ": it does not exist or is not a file");
    auto size = std::filesystem::file_size(path, ec);
    if (ec) throw FileError("Cannot read the file " + path.string() + ": " + ec.message());
    if (size > max_bytes)
        throw FileError("Cannot read the file " + path.string() + ": it is larger than " +
                        std::to_string(max_bytes) + " bytes");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FileError("Cannot read the file " + path.string() + ": " + reason(errno));
    std::string data(static_cast<size_t>(size), '\0');
    in.read(data.data(), static_cast<std::streamsize>(size));
    data.resize(static_cast<size_t>(in.gcount()));
    if (in.bad()) throw FileError("Cannot read the file " + path.string());
    return data;
}

}  // namespace tvk
