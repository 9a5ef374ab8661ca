/*
 * Builds the static layout of two PDO grids, receive and transmit, for the shared CANopen access
 * editor. Columns and checks come from helpers that number their texts from a base index, so
 * adding a column shifts the texts and check columns after it.
 */
#include "editors/can/USet_PDO_Access.h"

#include "shell/Headless.h"
#include "shell/UComon.h"

namespace tvk {

namespace {

// Column 0, COB-ID, Dimension, eight byte positions, then the direction's own columns.
std::vector<AccessColumn> pdo_columns(int headerIdx, int hintIdx, std::vector<AccessColumn> tail) {
    // With headerIdx 2816, COB-ID takes text 2817, Dimension 2818 and the eight positions 2819 to
    // 2826; the tail starts at 2827. Column 0 has no hint (-1).
    std::vector<AccessColumn> cols = {{headerIdx, -1, 40},
                                      {headerIdx + 1, hintIdx, 65, "COB-ID"},
                                      {headerIdx + 2, hintIdx + 1, 65, "Dimension"}};
    append_positions(cols, headerIdx + 3, hintIdx + 2, 45, 8);
    cols.insert(cols.end(), tail.begin(), tail.end());
    return cols;
}

std::vector<AccessCheck> pdo_checks(int msgIdx, int timeMax) {
    // Columns 3 to 10 are the positions, with Dimension in column 2; the time follows in column
    // 11.
    return {{AccessCheck::Range, 1, msgIdx, 0, 2047},
            {AccessCheck::Range, 2, msgIdx + 1, 1, 8},
            {AccessCheck::Positions, 3, msgIdx + 2, 0, 8, 2},
            {AccessCheck::Range, 11, msgIdx + 10, 0, timeMax}};
}

const AccessLayout& pdo_layout() {
    // Grid order must match the Receive = 0 and Transmit = 1 indexes.
    static const AccessLayout layout = {
        "PDO_CANopen", 2800, 2868, 2891, 798, 337,
        {{"sga", "Receive_PDO", 2814, Set_PDO_Access::PDO_Rows,
          pdo_columns(2816, 2843, {{2827, 2853, 65, "TimeOut"}, {2828, 2854, 173, "Mnemonic"}}),
          pdo_checks(2869, 65535), false},
         {"sgb", "Transmit_PDO", 2815, Set_PDO_Access::PDO_Rows,
          pdo_columns(2829, 2855,
                      {{2840, 2865, 65, "Send_Time"},
                       {2841, 2866, 68, "On_Change", CellKind::Check},
                       {2842, 2867, 105, "Mnemonic"}}),
          pdo_checks(2880, 100000000), true}}};
    return layout;
}

}  // namespace

Set_PDO_Access::Set_PDO_Access() : CANopenAccessEditor(pdo_layout()) {}

std::filesystem::path Set_PDO_Access::File() const { return File_PDO_CANopen; }

TVK_HEADLESS_CHECK(TFSet_PDO_Access, headless::Check_Editor<Set_PDO_Access>);

}  // namespace tvk
