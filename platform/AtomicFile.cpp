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

namespace {

// A temporary file beside path that becomes path on commit(); dropped (and removed) otherwise.
class TempBeside {
public:
    TempBeside(const std::filesystem::path& path, mode_t mode) : path_(path) {
        std::filesystem::path dir = path.parent_path();
        if (dir.empty()) dir = ".";
        tmp_ = (dir / ("." + path.filename().string() + ".XXXXXX")).string();
        fd_ = mkstemp(tmp_.data());
        if (fd_ < 0) fail(path_, "cannot create a temporary file", errno);
        if (fchmod(fd_, mode) != 0) abandon("cannot set permissions", errno);
    }
    ~TempBeside() {
        if (fd_ >= 0) close(fd_);
        if (!done_) unlink(tmp_.c_str());
    }
    TempBeside(const TempBeside&) = delete;
    TempBeside& operator=(const TempBeside&) = delete;

    void write(const char* p, size_t left) {
        while (left > 0) {
            ssize_t n = ::write(fd_, p, left);
            if (n < 0) {
                if (errno == EINTR) continue;
                abandon("write failed", errno);
            }
            p += n;
            left -= static_cast<size_t>(n);
        }
    }
    void commit() {
        if (fsync(fd_) != 0) abandon("flush failed", errno);
        int fd = fd_;
        fd_ = -1;
        if (close(fd) != 0) fail(path_, "close failed", errno);
        if (rename(tmp_.c_str(), path_.c_str()) != 0) fail(path_, "cannot replace the file", errno);
        done_ = true;
    }
    [[noreturn]] void abandon(const std::string& what, int err) {
        close(fd_);
        fd_ = -1;
        fail(path_, what, err);
    }

private:
    std::filesystem::path path_;
    std::string tmp_;
    int fd_ = -1;
    bool done_ = false;
};

// The permissions of a new file: owner only, or those of the file it replaces (0644 for a new one).
mode_t mode_for(const std::filesystem::path& replaced, bool owner_only) {
    if (owner_only) return 0600;
    struct stat st {};
    if (stat(replaced.c_str(), &st) == 0) return st.st_mode & 07777;
    return 0644;
}

}  // namespace

void write_file_atomic(const std::filesystem::path& path, std::string_view bytes, bool owner_only) {
    TempBeside out(path, mode_for(path, owner_only));
    out.write(bytes.data(), bytes.size());
    out.commit();
    if (g_written_hook) g_written_hook(path);
}

void copy_file_atomic(const std::filesystem::path& from, const std::filesystem::path& to, bool owner_only) {
    int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) throw FileError("Cannot read the file " + from.string() + ": " + reason(errno));
    struct Closer {
        int fd;
        ~Closer() { close(fd); }
    } closer{in};
    TempBeside out(to, owner_only ? 0600 : mode_for(from, false));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw FileError("Cannot read the file " + from.string() + ": " + reason(errno));
        }
        if (n == 0) break;
        out.write(buf, static_cast<size_t>(n));
    }
    out.commit();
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
