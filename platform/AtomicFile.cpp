#include "platform/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tvk {

namespace {

namespace fs = std::filesystem;

std::string reason(int err) { return std::strerror(err); }

Written_File_Hook g_written_hook = nullptr;

[[noreturn]] void fail(const fs::path& path, const std::string& what, int err) {
    throw FileError("Cannot write the file " + path.string() + ": " + what + " (" + reason(err) + ")");
}

[[noreturn]] void fail_read(const fs::path& path, const std::string& why) {
    throw FileError("Cannot read the file " + path.string() + ": " + why);
}

std::string larger_than(std::size_t max_bytes) { return "it is larger than " + std::to_string(max_bytes) + " bytes"; }

// What stands at a path where a regular file should be, as a message says it.
std::string not_regular(mode_t mode) {
    if (S_ISLNK(mode)) return "it is a symbolic link, which the program does not follow";
    const char* kind = S_ISFIFO(mode)                    ? "a named pipe"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                       : S_ISSOCK(mode)                 ? "a socket"
                       : S_ISDIR(mode)                  ? "a folder"
                                                        : "something else";
    return std::string("it is ") + kind + ", not a regular file";
}

fs::path folder_of(const fs::path& path) {
    fs::path dir = path.parent_path();
    return dir.empty() ? fs::path(".") : dir;
}

// What stands at path, the link itself where it is one: false when nothing does.
bool look_at(const fs::path& path, struct stat& st) {
    if (::lstat(path.c_str(), &st) == 0) return true;
    if (errno == ENOENT) return false;
    fail(path, "cannot look at the file", errno);
}

struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// ---- temporary names ---------------------------------------------------------------------
// A temporary file of "name" is ".name." and six letters and digits holding at least one
// upper-case letter, one lower-case letter and one digit, so that no ordinary name such as
// ".name.backup" is ever taken for one.

constexpr std::size_t Temp_Tail = 6;

bool is_temp_tail(std::string_view tail) {
    bool upper = false, lower = false, digit = false;
    for (char c : tail) {
        upper |= c >= 'A' && c <= 'Z';
        lower |= c >= 'a' && c <= 'z';
        digit |= c >= '0' && c <= '9';
        if (!(c >= 'A' && c <= 'Z') && !(c >= 'a' && c <= 'z') && !(c >= '0' && c <= '9')) return false;
    }
    return tail.size() == Temp_Tail && upper && lower && digit;
}

std::string temp_head(const fs::path& path) { return "." + path.filename().string() + "."; }

fs::path temp_beside(const fs::path& path) {
    static constexpr char chars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 random{std::random_device{}() ^ (static_cast<std::uint64_t>(::getpid()) << 32)};
    std::string tail;
    do {
        tail.clear();
        for (std::size_t i = 0; i < Temp_Tail; ++i) tail += chars[random() % (sizeof chars - 1)];
    } while (!is_temp_tail(tail));
    return folder_of(path) / (temp_head(path) + tail);
}

// Removes what a killed write of path left beside it: regular files of the process's own user
// under a temporary name of path, nothing else.
void remove_stale_temporaries(const fs::path& path) {
    DIR* dir = ::opendir(folder_of(path).c_str());
    if (!dir) return;
    const std::string head = temp_head(path);
    const int dfd = ::dirfd(dir);
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name = e->d_name;
        if (name.size() <= head.size() || name.substr(0, head.size()) != head || !is_temp_tail(name.substr(head.size())))
            continue;
        struct stat st {};
        if (::fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
            ::unlinkat(dfd, e->d_name, 0);
    }
    ::closedir(dir);
}

// A temporary file beside path that becomes path on commit(); dropped (and removed) otherwise.
class TempBeside {
public:
    TempBeside(const fs::path& path, mode_t mode) : path_(path) {
        for (int tries = 0; fd_ < 0; ++tries) {
            tmp_ = temp_beside(path);
            fd_ = ::open(tmp_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd_ < 0 && (errno != EEXIST || tries >= 100)) fail(path_, "cannot create a temporary file", errno);
        }
        if (::fchmod(fd_, mode) != 0) abandon("cannot set permissions", errno);
    }
    ~TempBeside() {
        if (fd_ >= 0) ::close(fd_);
        if (!done_) ::unlink(tmp_.c_str());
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
        if (::fsync(fd_) != 0) abandon("flush failed", errno);
        int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) fail(path_, "close failed", errno);
        if (::rename(tmp_.c_str(), path_.c_str()) != 0) fail(path_, "cannot replace the file", errno);
        done_ = true;
    }
    // Also from the constructor, where no destructor follows: the temporary file goes at once.
    [[noreturn]] void abandon(const std::string& what, int err) {
        ::close(fd_);
        fd_ = -1;
        ::unlink(tmp_.c_str());
        done_ = true;
        fail(path_, what, err);
    }

private:
    fs::path path_;
    fs::path tmp_;
    int fd_ = -1;
    bool done_ = false;
};

// Opens a regular file for reading. What stands at the path is looked at first, so a pipe or a
// device is never opened; O_NONBLOCK keeps even one that took the file's place since from
// waiting, and the open file must be the one looked at.
int open_regular(const fs::path& path, Links links, struct stat& st) {
    const bool follow = links == Links::Follow;
    struct stat seen {};
    if ((follow ? ::stat(path.c_str(), &seen) : ::lstat(path.c_str(), &seen)) != 0)
        fail_read(path, errno == ENOENT ? "it does not exist" : reason(errno));
    if (!S_ISREG(seen.st_mode)) fail_read(path, not_regular(seen.st_mode));
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW));
    if (fd < 0) fail_read(path, errno == ELOOP && !follow ? not_regular(S_IFLNK) : reason(errno));
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != seen.st_dev || st.st_ino != seen.st_ino) {
        ::close(fd);
        fail_read(path, "it was replaced while it was opened");
    }
    return fd;
}

// Reads the open file fd (of path) to its end, handing each piece to put; more than max_bytes
// in all is refused, also when the file grew since it was looked at.
template <class Put>
void read_all(int fd, const fs::path& path, std::size_t max_bytes, Put put) {
    char buf[65536];
    std::size_t total = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail_read(path, reason(errno));
        }
        if (n == 0) return;
        total += static_cast<std::size_t>(n);
        if (total > max_bytes) fail_read(path, larger_than(max_bytes));
        put(buf, static_cast<std::size_t>(n));
    }
}

void copy_regular(const fs::path& from, const fs::path& to, std::size_t max_bytes, bool owner_only, Links links) {
    struct stat st {};
    Fd in{open_regular(from, links, st)};
    if (static_cast<std::uintmax_t>(st.st_size) > max_bytes) fail_read(from, larger_than(max_bytes));
    TempBeside out(to, (st.st_mode & 0777) & (owner_only ? 0700 : 0777));
    read_all(in.fd, from, max_bytes, [&](const char* p, std::size_t n) { out.write(p, n); });
    out.commit();
}

[[noreturn]] void fail_backup(const fs::path& file, const std::string& why) {
    throw FileError("Cannot keep a copy of the file " + file.string() + ": " + why);
}

// The copy where the folder takes no second name: bounded as every reader is.
void copy_backup(const fs::path& file, const fs::path& bak, bool owner_only) {
    try {
        copy_regular(file, bak, Max_Input_File_Size, owner_only, Links::Refuse);
    } catch (const FileError& e) {
        throw FileError("Cannot keep a copy of the file " + file.string() + " (the folder takes no second name): " +
                        e.what());
    }
}

// Gives the file that the link name tmp stands for the permissions mode, through the file
// itself (never a link that took its place). False when it cannot.
bool narrow_mode(const fs::path& tmp, mode_t mode) {
    Fd fd{::open(tmp.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC)};
    struct stat st {};
    return fd.fd >= 0 && ::fstat(fd.fd, &st) == 0 && S_ISREG(st.st_mode) && ::fchmod(fd.fd, mode) == 0;
}

}  // namespace

namespace {

// What stands at path, where a file is to be written: true for a regular file, false for
// nothing; anything else is refused.
bool regular_or_missing(const fs::path& path, struct stat& st) {
    if (!look_at(path, st)) return false;
    if (!S_ISREG(st.st_mode)) throw FileError("Cannot write the file " + path.string() + ": " + not_regular(st.st_mode));
    return true;
}

}  // namespace

void refuse_unless_regular(const fs::path& path) {
    struct stat st {};
    regular_or_missing(path, st);
}

void write_file_atomic(const fs::path& path, std::string_view bytes, bool owner_only) {
    struct stat st {};
    const bool exists = regular_or_missing(path, st);
    remove_stale_temporaries(path);
    TempBeside out(path, owner_only ? 0600 : exists ? (st.st_mode & 07777) : 0644);
    out.write(bytes.data(), bytes.size());
    out.commit();
    if (g_written_hook) g_written_hook(path);
}

void keep_backup(const fs::path& file, const fs::path& bak, bool owner_only) {
    struct stat st {};
    if (!look_at(file, st)) return;
    if (!S_ISREG(st.st_mode)) fail_backup(file, not_regular(st.st_mode));
    const mode_t mode = (st.st_mode & 0777) & (owner_only ? 0700 : 0777);
    // The second name first goes under a temporary name of file, which the next write of file
    // removes should this be cut short; at every moment the old bytes stand under file or bak.
    fs::path tmp;
    for (int tries = 0;; ++tries) {
        tmp = temp_beside(file);
        if (::link(file.c_str(), tmp.c_str()) == 0) break;
        const int err = errno;
        if (err == EEXIST && tries < 100) continue;
        if (err == EPERM || err == EMLINK || err == ENOTSUP || err == EOPNOTSUPP || err == ENOSYS || err == EXDEV)
            return copy_backup(file, bak, owner_only);
        fail_backup(file, reason(err));
    }
    struct stat linked {};
    if (::lstat(tmp.c_str(), &linked) != 0 || linked.st_dev != st.st_dev || linked.st_ino != st.st_ino) {
        ::unlink(tmp.c_str());
        fail_backup(file, "it was replaced while it was kept");
    }
    // Both names share the permissions; narrowing them narrows the old name too, which the save
    // replaces next with a file of those same permissions.
    if ((st.st_mode & 0777) != mode && !narrow_mode(tmp, mode)) {
        ::unlink(tmp.c_str());
        return copy_backup(file, bak, owner_only);
    }
    if (::rename(tmp.c_str(), bak.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        fail_backup(file, "cannot name the copy " + bak.string() + " (" + reason(err) + ")");
    }
}

void copy_file_atomic(const fs::path& from, const fs::path& to, std::size_t max_bytes, bool owner_only) {
    copy_regular(from, to, max_bytes, owner_only, Links::Follow);
}

void set_written_file_hook(Written_File_Hook hook) { g_written_hook = hook; }

std::string read_file_bounded(const fs::path& path, std::size_t max_bytes, Links links) {
    struct stat st {};
    Fd in{open_regular(path, links, st)};
    if (static_cast<std::uintmax_t>(st.st_size) > max_bytes) fail_read(path, larger_than(max_bytes));
    std::string data;
    data.reserve(static_cast<std::size_t>(st.st_size));
    read_all(in.fd, path, max_bytes, [&](const char* p, std::size_t n) { data.append(p, n); });
    return data;
}

}  // namespace tvk
