/*
 * Checks the capture rules of a receive editor from the first row down and stops at the first
 * failure. capture_rule tests the header cells of a row, then hands its byte range to multi_packet
 * or single_frame, and gets back either a message index or the number of bytes taken.
 * First_Capture_Error adds these bytes up against the budget and turns an index into text.
 * CaptureSpec decides which columns, and so which messages, exist.
 */
#include "editors/can/FrameCaptureRules.h"

#include "shell/ULanguage.h"
#include "shell/UComon.h"

#include <cstdint>

namespace tvk {

namespace {

// The message indices of one editor, numbered on from its prefix.
struct CaptureTexts {
    int dataPage = -1, pgn, sa, tpStart, tpSum, fpStart = -1, fpSum = -1, oneBlank, sfStart, sfNByte, sfSum, budget;
    int time = -1;

    // The order of these lines must match the order of the texts. An absent test uses up no index,
    // so the later ones move up: with prefix 100 and neither data page nor Fast Packet, pgn is
    // 101, tpSum 104 and oneBlank 105.
    explicit CaptureTexts(const CaptureSpec& s) {
        int next = s.txtPrefix + 1;
        if (s.colDataPage >= 0) dataPage = next++;
        pgn = next++;
        sa = next++;
        tpStart = next++;
        tpSum = next++;
        if (s.colFP >= 0) {
            fpStart = next++;
            fpSum = next++;
        }
        oneBlank = next++;
        sfStart = next++;
        sfNByte = next++;
        sfSum = next++;
        budget = next++;
        if (s.colOnRequest >= 0) time = next++;
    }
};

// The outcome of one rule: the index of its message, or the bytes it takes.
struct RuleOutcome {
    int msg = -1;
    std::int64_t bytes = 0;
};

RuleOutcome failed(int msg) { return {msg, 0}; }
RuleOutcome takes(std::int64_t bytes) { return {-1, bytes}; }

struct Row {
    const CellTable& t;
    int r;
    // A cell that is no number reads as -1, which is below each lower limit, so it fails like a
    // value out of range.
    int num(int c) const { return Str_To_Int(t.cell(c, r), -1); }
    bool ticked(int c) const { return c >= 0 && t.is_checked(c, r); }
    bool blank(int c) const { return Trim(t.cell(c, r)).empty(); }
};

// A multi-packet message: bytes start .. start + n - 1 of at most max bytes.
RuleOutcome multi_packet(const Row& row, const CaptureSpec& s, int max, int txtStart, int txtSum) {
    // Held in 64 bits so that a huge count cannot overflow the sum. With max 223, start 220 and 3
    // bytes pass, 4 bytes fail.
    const std::int64_t start = row.num(s.colStart);
    const std::int64_t n = row.num(s.colNByte);
    if (start < 0 || start > max) return failed(txtStart);
    if (n < 0 || start + n > max) return failed(txtSum);
    return takes(n);
}

RuleOutcome single_frame(const Row& row, const CaptureSpec& s, const CaptureTexts& m) {
    const bool startBlank = row.blank(s.colStart), nBlank = row.blank(s.colNByte);
    if (startBlank && nBlank) return takes(Single_Frame_Bytes);
    if (startBlank || nBlank) return failed(m.oneBlank);
    const std::int64_t start = row.num(s.colStart);
    const std::int64_t n = row.num(s.colNByte);
    if (start < 1 || start > Single_Frame_Bytes) return failed(m.sfStart);
    if (n < 1 || n > Single_Frame_Bytes) return failed(m.sfNByte);
    if (start + n > Single_Frame_Bytes) return failed(m.sfSum);
    return takes(n);
}

RuleOutcome capture_rule(const Row& row, const CaptureSpec& s, const CaptureTexts& m) {
    if (s.colDataPage >= 0 && row.t.cell(s.colDataPage, row.r).empty()) return failed(m.dataPage);
    const int pgn = row.num(s.colPGN);
    if (pgn < 0 || pgn > s.pgnMax) return failed(m.pgn);
    const int sa = row.num(s.colSA);
    if (sa < 0 || sa > s.saMax) return failed(m.sa);
    // The transport tick is tested first, so it wins when both boxes are ticked.
    if (row.ticked(s.colTP)) return multi_packet(row, s, Transport_Max_Bytes, m.tpStart, m.tpSum);
    if (row.ticked(s.colFP)) return multi_packet(row, s, Fast_Packet_Max_Bytes, m.fpStart, m.fpSum);
    return single_frame(row, s, m);
}

}  // namespace

std::string First_Capture_Error(const CellTable& t, int listEnd, const CaptureSpec& s) {
    const CaptureTexts m(s);
    std::int64_t total = 0;
    for (int r = 1; r < listEnd; ++r) {
        const Row row{t, r};
        const std::string prefix = T(s.txtPrefix) + std::to_string(r);
        const RuleOutcome rule = capture_rule(row, s, m);
        if (rule.msg >= 0) return prefix + T(rule.msg);
        total += rule.bytes;
        // The budget belongs to all rules together, so its message carries no row prefix. A total
        // equal to the budget passes.
        if (total > s.budget) return T(m.budget) + std::to_string(s.budget);
        if (row.ticked(s.colOnRequest)) {
            const int time = row.num(s.colTime);
            if (time < Request_Time_Min || time > Request_Time_Max) return prefix + T(m.time);
        }
    }
    return {};
}

}  // namespace tvk
