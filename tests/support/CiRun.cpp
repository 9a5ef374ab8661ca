/*
 * Looks the variable up anew on each call; only the exact lowercase "true" counts.
 */
#include "support/CiRun.h"

#include <cstdlib>
#include <string>

namespace tvk::test {

bool In_CI() {
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

}  // namespace tvk::test
