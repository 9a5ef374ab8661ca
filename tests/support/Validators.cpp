/*
 * Finds a Python checker in the shared folder, runs it on one file through the shell and returns
 * an empty string for acceptance, else the reason.
 */
#include "support/Validators.h"

#include "support/CiRun.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace tvk::test {

namespace {

std::filesystem::path shared_dir() {
    // A variable set to nothing counts as unset.
    if (const char* d = std::getenv("TVK_SHARED_DIR"); d && *d) return d;
    return std::filesystem::path(TVK_SOURCE_DIR).parent_path() / "shared";
}

std::string quoted(const std::string& s) {
    std::string q = "'";
    // Closes the quotes, adds an escaped quote and reopens them: a'b becomes 'a'\''b'.
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

}  // namespace

std::string validator_problems(const std::string& checker, const std::filesystem::path& file) {
    const std::filesystem::path tool = shared_dir() / "validators" / checker;
    // With ec a failed lookup does not throw; it reads as a missing tool.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(tool, ec)) {
        if (In_CI()) return "the checker " + tool.string() + " is missing (CI=true)";
        std::cerr << "[ skipped ] " << tool.string() << " is not there: " << file.string() << " not checked\n";
        return {};
    }
    const std::string cmd = "python3 " + quoted(tool.string()) + " " + quoted(file.string()) + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return "cannot run " + tool.string();
    std::string out;
    std::array<char, 4096> buf{};
    for (size_t n; (n = fread(buf.data(), 1, buf.size(), p)) > 0;) out.append(buf.data(), n);
    const int status = pclose(p);
    // A checker that fails silently still gets a text, since an empty result means acceptance.
    return status == 0 ? std::string() : (out.empty() ? "the checker failed" : out);
}

}  // namespace tvk::test
