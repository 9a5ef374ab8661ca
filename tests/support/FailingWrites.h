#pragma once
// Stand-ins for a disk that refuses a write, for tests of what a failed save leaves behind.
#include <csignal>
#include <filesystem>
#include <functional>

#include <sys/resource.h>
#include <unistd.h>

namespace tvk::test {

// While it lives, every write of file data fails as on a full disk (the process may write no
// byte to a file: EFBIG instead of the signal).
class FullDisk {
public:
    FullDisk() {
        old_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &limit_);
        rlimit none = limit_;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &limit_);
        std::signal(SIGXFSZ, old_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit limit_{};
    void (*old_)(int) = nullptr;
};

// Runs f with the folder read-only to it. The superuser writes into any folder, so f then runs
// as an unprivileged user for its duration.
inline void with_read_only_folder(const std::filesystem::path& folder, const std::function<void()>& f) {
    namespace fs = std::filesystem;
    fs::perms before = fs::status(folder).permissions();
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const bool root = geteuid() == 0;
    if (root && seteuid(65534) != 0) return;
    struct Back {
        bool root;
        fs::path folder;
        fs::perms before;
        ~Back() {
            if (root && seteuid(0) != 0) std::abort();
            fs::permissions(folder, before);
        }
    } back{root, folder, before};
    f();
}

}  // namespace tvk::test
