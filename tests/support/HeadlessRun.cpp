/*
 * Starts the driver with posix_spawn, its output going to two files in a temporary folder, and
 * waits for it before reading them back. Files rather than pipes mean that a run with much output
 * cannot block on a reader. The exit status, the signal and the watchdog's verdict are kept apart
 * in the result, and a failed start is told by err with exitCode still -1.
 */
#include "support/HeadlessRun.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>

extern char** environ;

namespace tvk::test {

namespace {

// Waits for the child; past limit (when one is given) it is killed. True when it was.
bool wait_for(pid_t pid, int& status, std::chrono::milliseconds limit) {
    // With a limit the loop polls every 5 ms; without one waitpid blocks and this time is not
    // looked at.
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const pid_t done = waitpid(pid, &status, limit.count() > 0 ? WNOHANG : 0);
        if (done == pid) return false;
        if (done < 0 && errno != EINTR) return false;
        if (limit.count() > 0 && std::chrono::steady_clock::now() >= until) {
            kill(pid, SIGKILL);
            // The killed child is still reaped, so no zombie stays and status holds SIGKILL: a
            // timed-out run has timedOut set, exitCode -1 and signal SIGKILL.
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return true;
        }
        if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

HeadlessResult run_headless(const std::vector<std::string>& args, const std::filesystem::path& exeDir,
                            const HeadlessLimits& limits) {
    const std::string program = std::string(TVK_BUILD_DIR) + "/tools/tvk_headless";
    TempDir capture;
    const std::string out = (capture / "out").string(), err = (capture / "err").string();

    // An inherited TVK_EXE_DIR is dropped, so an empty exeDir means the driver gets none, whatever
    // the test process was started with. 12 is the length of the name with its "=".
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "TVK_EXE_DIR=", 12) != 0) env.emplace_back(*e);
    if (!exeDir.empty()) env.push_back("TVK_EXE_DIR=" + exeDir.string());
    std::vector<char*> envp, argv;
    // The pointers go into the strings of env, so env must be complete before this loop: a later
    // push_back could move them. The same holds for all and argv.
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    HeadlessResult r;
    pid_t pid = 0;
    // The child inherits the file-size limit, set only while it is started.
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    // Only the soft limit is lowered, which lets the parent raise it again after the spawn. The
    // captured output goes to files too, so it counts against the same limit.
    if (limits.fileBytes) {
        rlimit bounded = before;
        bounded.rlim_cur = static_cast<rlim_t>(limits.fileBytes);
        setrlimit(RLIMIT_FSIZE, &bounded);
    }
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    if (limits.fileBytes) setrlimit(RLIMIT_FSIZE, &before);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        r.err = std::string("cannot start ") + program + ": " + std::strerror(rc);
        return r;
    }
    int status = 0;
    r.timedOut = wait_for(pid, status, limits.time);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    std::istringstream lines(read_file(out));
    // A newline at the end adds no empty entry: "a\nb\n" gives two lines.
    for (std::string line; std::getline(lines, line);) r.lines.push_back(line);
    r.err = read_file(err);
    return r;
}

void expect_headless_checks(const std::filesystem::path& conf, const std::vector<HeadlessCheck>& checks) {
    std::filesystem::create_directories(conf);
    for (const auto& c : checks) {
        SCOPED_TRACE(c.window);
        // The temporary stream is closed at the end of this statement, so the whole project file
        // is on disk before the driver starts.
        std::ofstream(conf / c.file, std::ios::binary) << c.xml;
        HeadlessResult r = run_headless({"check", c.window, conf.string()});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.lines, c.lines);
    }
}

}  // namespace tvk::test
