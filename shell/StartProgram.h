#pragma once
// Runs an outside program and waits for it: started by its absolute path with an argument vector
// (never through a shell), polled every 10 ms until it ends or 150000 ms have passed. The window
// does not react meanwhile. A program still running at the limit keeps running on its own.
#include "platform/UiServices.h"

#include <string>

namespace tvk {

inline constexpr int Start_Program_Timeout_Ms = 150000;
inline constexpr int Start_Program_Poll_Ms = 10;

// NomeSW: the program's absolute path; Parameter: its arguments separated by blanks (may be
// empty); tipo: 0 shows the program's window, any other value starts it hidden; limitMs: how long
// to wait for it.
RunResult Start_Program(const std::string& NomeSW, const std::string& Parameter, unsigned char tipo,
                        int limitMs = Start_Program_Timeout_Ms);

}  // namespace tvk
