/*
 * Describes the read and write request grids of the SDO client to the shared SDO editor. One
 * column helper and one check helper serve both grids; the write grid has an extra On_Change
 * column, which moves its byte positions one column to the right. The layout is built once, at the
 * first call, and kept for the life of the program.
 */
#include "editors/can/USet_SDO_Client_Access.h"

#include "shell/Headless.h"
#include "shell/UComon.h"

namespace tvk {

namespace {

// Column 0, device, index, sub-index, size and time; a write request then has its On Change
// flag; then the four byte positions and the mnemonic.
std::vector<AccessColumn> client_columns(int headerIdx, int hintIdx, bool write, int mnemonicWidth) {
    std::vector<AccessColumn> cols = {{headerIdx, -1, 40},
                                      {headerIdx + 1, hintIdx, 60, "Device_ID"},
                                      {headerIdx + 2, hintIdx + 1, 55, "Index"},
                                      {headerIdx + 3, hintIdx + 2, 60, "SubIndex"},
                                      {headerIdx + 4, hintIdx + 3, 45, "NByte"},
                                      {headerIdx + 5, hintIdx + 4, 60, "Poll_Time"}};
    // next is the first free column: 6 for reads, 7 for writes once On_Change is in. Hints run one
    // behind headers because column 0 has none. For writes from header 2927, On_Change is 2933,
    // the positions are 2934 to 2937 and the mnemonic is 2938.
    int next = 6;
    if (write) {
        cols.push_back({headerIdx + next, hintIdx + next - 1, 68, "On_Change", CellKind::Check});
        ++next;
    }
    append_positions(cols, headerIdx + next, hintIdx + next - 1, 70, 4);
    cols.push_back({headerIdx + next + 4, hintIdx + next + 3, mnemonicWidth, "Mnemonic"});
    return cols;
}

// positionCol must match the first position column from client_columns: 6 for reads, 7 for writes.
// A read needs a poll time of at least 1, while a write may have 0.
std::vector<AccessCheck> client_checks(int msgIdx, int pollMin, int positionCol) {
    return {{AccessCheck::Range, 1, msgIdx, 1, 127},
            {AccessCheck::Range, 2, msgIdx + 1, 0x1000, 0xFFFF},
            {AccessCheck::Range, 3, msgIdx + 2, 0, 255},
            {AccessCheck::Size124, 4, msgIdx + 3},
            {AccessCheck::Range, 5, msgIdx + 4, pollMin, 100000000},
            {AccessCheck::Positions, positionCol, msgIdx + 5, 0, 4, 4}};
}

const AccessLayout& client_layout() {
    static const AccessLayout layout = {
        "SDO_Client_CANopen", 2900, 2960, 2979, 798, 337,
        {{"sga", "SDO_Read", 2914, Set_SDO_Client_Access::SDO_Client_Rows, client_columns(2916, 2939, false, 163),
          client_checks(2961, 1, 6), false},
         {"sgb", "SDO_Write", 2915, Set_SDO_Client_Access::SDO_Client_Rows, client_columns(2927, 2949, true, 95),
          client_checks(2970, 0, 7), true}}};
    return layout;
}

}  // namespace

Set_SDO_Client_Access::Set_SDO_Client_Access() : SDOAccessEditor(client_layout()) {}

std::filesystem::path Set_SDO_Client_Access::File() const { return File_SDO_Client_CANopen; }

TVK_HEADLESS_CHECK(TFSet_SDO_Client_Access, headless::Check_Editor<Set_SDO_Client_Access>);

}  // namespace tvk
