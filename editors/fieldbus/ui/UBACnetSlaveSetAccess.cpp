/*
 * Adds a unit picker to the BACnet server objects window, opened by a double click on an
 * engineering unit cell.
 */
#include "editors/fieldbus/ui/UBACnetSlaveSetAccess.h"

#include "editors/fieldbus/ui/UBACnet_Eng_Unit.h"
#include "shell/ui/Forms.h"

TFBACnetSlaveSetAccess::TFBACnetSlaveSetAccess()
    : tvk::RuleEditorWindow("TFBACnetSlaveSetAccess", std::make_unique<tvk::BACnetSlaveSetAccess>()) {}

bool TFBACnetSlaveSetAccess::Cell_DblClick(int g, int col, int row) {
    if (!tvk::BACnetSlaveSetAccess::Is_Eng_Unit_Cell(col, row)) return false;
    TFBACnet_Eng_Unit* picker = tvk::forms().FBACnet_Eng_Unit;
    if (!picker) return false;
    tvk::CellTable& t = core().grids.at(static_cast<size_t>(g)).table;
    picker->Open_For(t.cell(col, row));
    if (picker->ShowModal() == QDialog::Accepted) t.set(col, row, picker->Selected_Text());
    refresh();
    // True means the double click was handled, also after Cancel, when the cell keeps its text.
    return true;
}
