#include "platform/Process.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace tvk {

RunResult run_and_wait(const std::string& absPath, const std::vector<std::string>& args, int timeoutMs,
                       int pollMs) {
    RunResult result;
    if (absPath.empty() || absPath.front() != '/') {
        result.error = "The program path is not absolute: " + absPath;
        return result;
    }
    std::vector<std::string> argvStore;
    argvStore.push_back(absPath);
    argvStore.insert(argvStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argvStore) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    int rc = posix_spawn(&pid, absPath.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        result.error = std::string("Cannot start ") + absPath + ": " + std::strerror(rc);
        return result;
    }
    result.started = true;
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        int status = 0;
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            result.finished = true;
            result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            std::this_thread::sleep_for(std::chrono::milliseconds(pollMs));
            return result;
        }
        if (done < 0 && errno != EINTR) {
            result.error = std::string("Cannot watch ") + absPath + ": " + std::strerror(errno);
            return result;
        }
        auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        if (elapsed.count() >= timeoutMs) {
            // Left running on its own; reap it whenever it ends so no zombie stays behind.
            std::thread([pid] { int st = 0; waitpid(pid, &st, 0); }).detach();
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(pollMs));
    }
}

}  // namespace tvk
