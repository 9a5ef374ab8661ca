/*
 * Starts a program with posix_spawn and watches it with non-blocking waitpid calls, pausing
 * between them through the given clock. The result separates three outcomes: not started, ended
 * with an exit code, and still running at the time limit. Passing another WaitClock lets the loop
 * run without real time.
 */
#include "platform/Process.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace tvk {

WaitClock steady_wait_clock() {
    return {[] {
                using namespace std::chrono;
                return static_cast<std::int64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
            },
            [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }};
}

RunResult run_and_wait(const std::string& absPath, const std::vector<std::string>& args, int timeoutMs,
                       int pollMs, const WaitClock& clock) {
    RunResult result;
    if (absPath.empty() || absPath.front() != '/') {
        result.error = "The program path is not absolute: " + absPath;
        return result;
    }
    std::vector<std::string> argvStore;
    argvStore.push_back(absPath);
    argvStore.insert(argvStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers refer into argvStore, so it must be complete before this loop; later growth
    // could move the strings.
    for (auto& a : argvStore) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    // posix_spawn returns its error code directly, so rc is reported and not errno.
    int rc = posix_spawn(&pid, absPath.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        result.error = std::string("Cannot start ") + absPath + ": " + std::strerror(rc);
        return result;
    }
    result.started = true;
    result.pid = pid;
    const std::int64_t start = clock.now_ms();
    for (;;) {
        int status = 0;
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            result.finished = true;
            // A program killed by a signal gets 128 plus the signal number, as in shells: signal 9
            // gives 137.
            result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            clock.sleep_ms(pollMs);
            return result;
        }
        if (done < 0 && errno != EINTR) {
            result.error = std::string("Cannot watch ") + absPath + ": " + std::strerror(errno);
            return result;
        }
        // Checked after waitpid, so even a limit of zero looks once whether the program has ended.
        if (clock.now_ms() - start >= timeoutMs) {
            // Left running on its own; reap it whenever it ends so no zombie stays behind.
            std::thread([pid] { int st = 0; waitpid(pid, &st, 0); }).detach();
            return result;
        }
        clock.sleep_ms(pollMs);
    }
}

}  // namespace tvk
