#pragma once
// The independent checkers of generated files, in validators/ of the shared folder beside the
// project (../shared, or the folder named by TVK_SHARED_DIR).
#include <filesystem>
#include <string>

namespace tvk::test {

// Runs the checker validators/<checker> on file: "" when it accepts the file, else what it
// reported. A checker that is not there is no failure in a plain checkout (the skip is said on
// standard error); with CI=true it is.
std::string validator_problems(const std::string& checker, const std::filesystem::path& file);

}  // namespace tvk::test

// Expects the checker to accept the file.
#define EXPECT_VALIDATED(checker, file)                                                      \
    do {                                                                                      \
        const std::string problems_ = ::tvk::test::validator_problems(checker, file);         \
        EXPECT_TRUE(problems_.empty()) << (file) << ":\n" << problems_;                      \
    } while (0)
