#pragma once
#include "platform/UiServices.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tvk {

// The clock of the wait: a monotonic millisecond count and the pause between two polls.
struct WaitClock {
    std::function<std::int64_t()> now_ms;
    std::function<void(int)> sleep_ms;
};
// The system's steady clock and a real sleep.
WaitClock steady_wait_clock();

// Starts the program at an absolute path with the given arguments (no shell, no search of PATH)
// and polls every pollMs whether it has ended, for at most timeoutMs. A program still running
// when the time is up keeps running on its own.
// After the program has ended, one more pause of pollMs passes before the return.
RunResult run_and_wait(const std::string& absPath, const std::vector<std::string>& args, int timeoutMs,
                       int pollMs, const WaitClock& clock = steady_wait_clock());

}  // namespace tvk
