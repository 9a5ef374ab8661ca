#include "support/HeadlessRun.h"

#include "support/TempDir.h"

#include <cerrno>
#include <cstring>
#include <sstream>

#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>

extern char** environ;

namespace tvk::test {

HeadlessResult run_headless(const std::vector<std::string>& args, const std::filesystem::path& exeDir) {
    const std::string program = std::string(TVK_BUILD_DIR) + "/tools/tvk_headless";
    TempDir capture;
    const std::string out = (capture / "out").string(), err = (capture / "err").string();

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "TVK_EXE_DIR=", 12) != 0) env.emplace_back(*e);
    if (!exeDir.empty()) env.push_back("TVK_EXE_DIR=" + exeDir.string());
    std::vector<char*> envp, argv;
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
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        r.err = std::string("cannot start ") + program + ": " + std::strerror(rc);
        return r;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(read_file(out));
    for (std::string line; std::getline(lines, line);) r.lines.push_back(line);
    r.err = read_file(err);
    return r;
}

}  // namespace tvk::test
