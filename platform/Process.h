#pragma once
#include "platform/UiServices.h"

#include <string>
#include <vector>

namespace tvk {

// Starts the program at an absolute path with the given arguments (no shell, no search of PATH)
// and polls every pollMs whether it has ended, for at most timeoutMs. A program still running
// when the time is up keeps running on its own.
RunResult run_and_wait(const std::string& absPath, const std::vector<std::string>& args, int timeoutMs,
                       int pollMs);

}  // namespace tvk
