#pragma once
// A test that needs something of the machine (a tool, a system service) skips where it is
// missing, but not on the build machine: with CI=true the lack is a failure, so that no part of
// the suite goes unrun there without a red mark.
#include <gtest/gtest.h>

namespace tvk::test {

// True when the environment says CI=true.
bool In_CI();

}  // namespace tvk::test

// Skips the test with the reason, or fails it with the reason when CI=true. Returns from the test.
#define TVK_SKIP_OUTSIDE_CI(reason)                    \
    do {                                                \
        if (::tvk::test::In_CI()) {                     \
            FAIL() << (reason) << " (CI=true)";         \
        }                                               \
        GTEST_SKIP() << (reason);                       \
    } while (0)
