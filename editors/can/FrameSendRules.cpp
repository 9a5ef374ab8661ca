/*
 * Checks the send rules row by row and returns the text of the first error. send_rule_error tests
 * the cells of one row and yields a message index, and First_Send_Error then adds the row's data
 * bytes to the running total and tests the period of a timed send. SendTexts and SendSpec tie the
 * messages and columns to the editor at hand.
 */
#include "editors/can/FrameSendRules.h"

#include "shell/ULanguage.h"
#include "shell/UComon.h"

#include <cstdint>

namespace tvk {

namespace {

// The message indices of one editor, numbered on from its prefix.
struct SendTexts {
    int priority, dataPage = -1, pgn, sa, nByte, budget, timer;

    // The numbering follows the order of the texts, and a missing data page shifts the rest: with
    // prefix 50, pgn is 52 without it and 53 with it.
    explicit SendTexts(const SendSpec& s) {
        int next = s.txtPrefix + 1;
        priority = next++;
        if (s.colDataPage >= 0) dataPage = next++;
        pgn = next++;
        sa = next++;
        nByte = next++;
        budget = next++;
        timer = next++;
    }
};

// Text that is no number becomes -1 and fails wherever lo is 0 or more.
bool in_range(const CellTable& t, int c, int r, int lo, int hi) {
    const int v = Str_To_Int(t.cell(c, r), -1);
    return v >= lo && v <= hi;
}

// The index of the rule's first message, or -1 when its own cells pass.
int send_rule_error(const CellTable& t, int r, const SendSpec& s, const SendTexts& m) {
    if (!in_range(t, s.colPriority, r, 0, Send_Priority_Max)) return m.priority;
    if (s.colDataPage >= 0 && t.cell(s.colDataPage, r).empty()) return m.dataPage;
    if (!in_range(t, s.colPGN, r, 0, s.pgnMax)) return m.pgn;
    if (!in_range(t, s.colSA, r, 0, s.saMax)) return m.sa;
    if (!in_range(t, s.colNByte, r, s.nByteMin, s.budget)) return m.nByte;
    return -1;
}

}  // namespace

std::string First_Send_Error(const CellTable& t, int listEnd, const SendSpec& s) {
    const SendTexts m(s);
    std::int64_t total = 0;
    const std::string budget = std::to_string(s.budget);
    for (int r = 1; r < listEnd; ++r) {
        const std::string prefix = T(s.txtPrefix) + std::to_string(r);
        const int msg = send_rule_error(t, r, s, m);
        // This message ends with the limit itself, so the number is appended here.
        if (msg == m.nByte) return prefix + T(msg) + budget;
        if (msg >= 0) return prefix + T(msg);
        total += Str_To_Int(t.cell(s.colNByte, r), 0);
        if (total > s.budget) return T(m.budget) + budget;
        if (t.is_checked(s.colOnTimer, r) && !in_range(t, s.colTimer, r, Send_Timer_Min, Send_Timer_Max))
            return prefix + T(m.timer);
    }
    return {};
}

}  // namespace tvk
