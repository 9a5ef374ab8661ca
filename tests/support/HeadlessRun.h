#pragma once
// Runs the headless driver (build/tools/tvk_headless) as a process, as a script would, and
// collects what it printed.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tvk::test {

struct HeadlessResult {
    int exitCode = -1;
    int signal = 0;                   // the signal that ended the run, or 0
    std::vector<std::string> lines;   // standard output, one entry a line
    std::string err;                  // standard error
    bool timedOut = false;            // stopped by the watchdog: no answer within the limit
};

// Bounds of one run; zero is none.
struct HeadlessLimits {
    // A watchdog: a run still going after it is killed and reported as timedOut, so a hang fails
    // the test instead of blocking it.
    std::chrono::milliseconds time{};
    // The largest file the run may write (its file-size limit): a run that tries to write more is
    // stopped by SIGXFSZ, as on a system with that limit, and the disk never fills.
    std::uintmax_t fileBytes = 0;
};

// args follow the program name; exeDir, when given, is the program folder the driver takes
// (TVK_EXE_DIR).
HeadlessResult run_headless(const std::vector<std::string>& args, const std::filesystem::path& exeDir = {},
                            const HeadlessLimits& limits = {});

// One `check` of a window on a configuration folder: the project file put there first, and the
// lines the driver must print.
struct HeadlessCheck {
    const char* window;
    const char* file;
    std::string xml;
    std::vector<std::string> lines;
};

// Runs every check in turn on the folder conf (created when missing); each must exit 0 and print
// its lines.
void expect_headless_checks(const std::filesystem::path& conf, const std::vector<HeadlessCheck>& checks);

}  // namespace tvk::test
