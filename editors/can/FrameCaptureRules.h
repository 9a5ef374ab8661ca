#pragma once
// The check of the rules that capture bytes out of received J1939 and NMEA 2000 messages:
// parameter group and sender, then the bytes to capture as a transport-protocol message
// (up to 1785 bytes), a Fast Packet (up to 223 bytes) or a single frame (bytes 1-8, or the
// whole frame when both cells are blank), a running budget of captured bytes over all rules,
// and the time of a periodic request.
#include "shell/grid/CellTable.h"

#include <string>

namespace tvk {

inline constexpr int Transport_Max_Bytes = 1785;
inline constexpr int Fast_Packet_Max_Bytes = 223;
inline constexpr int Single_Frame_Bytes = 8;
inline constexpr int Request_Time_Min = 2;
inline constexpr int Request_Time_Max = 10000000;

// The columns of one receive editor (-1 where it has no such column), its limits and the index
// of its row-message prefix. The messages follow the prefix, one index each, in the order of
// the tests, for the tests the editor has: data page, PGN, source address, transport start and
// sum, Fast Packet start and sum, one blank cell, single-frame start, count and sum, the budget
// and the request time.
struct CaptureSpec {
    int colDataPage = -1, colPGN = -1, colSA = -1, colTP = -1, colFP = -1, colStart = -1, colNByte = -1;
    int colOnRequest = -1, colTime = -1;
    int pgnMax = 0, saMax = 0;
    int budget = 0;
    int txtPrefix = 0;
};

// The first error of rows 1 .. listEnd - 1 as the text of its error box; empty when every
// rule passes.
std::string First_Capture_Error(const CellTable& t, int listEnd, const CaptureSpec& s);

}  // namespace tvk
