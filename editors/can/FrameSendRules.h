#pragma once
// The check of the rules that send J1939 and NMEA 2000 messages: priority, data page,
// parameter group and the device's source address, the number of data bytes, a running budget
// of data bytes over all rules, and the period of a timed send.
#include "shell/grid/CellTable.h"

#include <string>

namespace tvk {

inline constexpr int Send_Priority_Max = 7;
inline constexpr int Send_Timer_Min = 1;
inline constexpr int Send_Timer_Max = 65535;

// The columns of one send editor (-1 where it has no such column), its limits and the index of
// its row-message prefix. The messages follow the prefix, one index each, in the order of the
// tests, for the tests the editor has: priority, data page, PGN, source address, number of
// bytes (followed by the budget), the budget, the send timer.
struct SendSpec {
    int colPriority = -1, colDataPage = -1, colPGN = -1, colSA = -1, colNByte = -1, colOnTimer = -1, colTimer = -1;
    int pgnMax = 0, saMax = 0;
    int nByteMin = 0;      // the smallest number of data bytes of one rule
    int budget = 0;        // the bytes of all rules, and the most of one rule
    int txtPrefix = 0;
};

// The first error of rows 1 .. listEnd - 1 as the text of its error box; empty when every
// rule passes.
std::string First_Send_Error(const CellTable& t, int listEnd, const SendSpec& s);

}  // namespace tvk
