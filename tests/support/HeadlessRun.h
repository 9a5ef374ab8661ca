#pragma once
// Runs the headless driver (build/tools/tvk_headless) as a process, as a script would, and
// collects what it printed.
#include <filesystem>
#include <string>
#include <vector>

namespace tvk::test {

struct HeadlessResult {
    int exitCode = -1;
    std::vector<std::string> lines;   // standard output, one entry a line
    std::string err;                  // standard error
};

// args follow the program name; exeDir, when given, is the program folder the driver takes
// (TVK_EXE_DIR).
HeadlessResult run_headless(const std::vector<std::string>& args, const std::filesystem::path& exeDir = {});

}  // namespace tvk::test
