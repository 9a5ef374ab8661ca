/*
 * Describes the two object grids of the SDO server, one for reads and one for writes, to the
 * shared SDO editor. Both use the same column and check helpers and differ in their text numbers
 * and final flag, so a change to a helper alters both grids.
 */
#include "editors/can/USet_SDO_Server_Access.h"

#include "shell/Headless.h"
#include "shell/UComon.h"

namespace tvk {

namespace {

// The same layout in both grids: column 0, index, sub-index, size, four byte positions, mnemonic.
std::vector<AccessColumn> server_columns(int headerIdx, int hintIdx) {
    // From header 3016 the positions start at 3020 and the mnemonic is 3024, just before the write
    // grid's base of 3025.
    std::vector<AccessColumn> cols = {{headerIdx, -1, 40},
                                      {headerIdx + 1, hintIdx, 65, "Index"},
                                      {headerIdx + 2, hintIdx + 1, 61, "SubIndex"},
                                      {headerIdx + 3, hintIdx + 2, 55, "NByte"}};
    append_positions(cols, headerIdx + 4, hintIdx + 3, 80, 4);
    cols.push_back({headerIdx + 8, hintIdx + 7, 170, "Mnemonic"});
    return cols;
}

std::vector<AccessCheck> server_checks(int msgIdx) {
    // CANopen reserves 0x2000 to 0x5FFF for manufacturer-specific objects. The positions start at
    // column 4, and their size is in column 3.
    return {{AccessCheck::Range, 1, msgIdx, 0x2000, 0x5FFF},
            {AccessCheck::Range, 2, msgIdx + 1, 0, 255},
            {AccessCheck::Size124, 3, msgIdx + 2},
            {AccessCheck::Positions, 4, msgIdx + 3, 0, 4, 3}};
}

const AccessLayout& server_layout() {
    static const AccessLayout layout = {
        "SDO_Server_CANopen", 3000, 3050, 3065, 749, 337,
        {{"sga", "SDO_Read", 3014, Set_SDO_Server_Access::SDO_Server_Rows, server_columns(3016, 3034),
          server_checks(3051), false},
         {"sgb", "SDO_Write", 3015, Set_SDO_Server_Access::SDO_Server_Rows, server_columns(3025, 3042),
          server_checks(3058), true}}};
    return layout;
}

}  // namespace

Set_SDO_Server_Access::Set_SDO_Server_Access() : SDOAccessEditor(server_layout()) {}

std::filesystem::path Set_SDO_Server_Access::File() const { return File_SDO_Server_CANopen; }

TVK_HEADLESS_CHECK(TFSet_SDO_Server_Access, headless::Check_Editor<Set_SDO_Server_Access>);

}  // namespace tvk
