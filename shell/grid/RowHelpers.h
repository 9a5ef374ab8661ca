#pragma once
// Delete, insert, copy and paste of grid rows, for column grids (check boxes as cell texts) and
// string grids (check boxes and read-only flags per cell), over the one copied row of the process.
#include "shell/grid/CellTable.h"

namespace tvk {

// A cell's own drop-down items and hint move with its text; the emptied cells lose theirs.
void Delete_Row_ACG(int Row, CellTable& Grid);
// When the last row is in use, asks text 1500 first; No leaves the grid as it was.
// True when the row was inserted.
bool Insert_Row_ACG(int Row, CellTable& Grid, bool Set_Y);
void Copy_Row_ACG(const CellTable& Grid, int Row);
void Paste_Row_ACG(CellTable& Grid, int Row, bool Do_Copy);

void Delete_Row_ASG(int Row, CellTable& Grid, bool Check_First);
// As Insert_Row_ACG: asks text 1500 when the last row is in use; true when the row was inserted.
bool Insert_Row_ASG(int Row, CellTable& Grid, bool Check_First);
void Copy_Row_ASG(const CellTable& Grid, int Row);
void Paste_Row_ASG(CellTable& Grid, int Row, bool Do_Copy);

// Enter moves to the next visible cell when Enable_Jump_Field_Tables is set; key becomes 0
// then, so the grid does not handle it itself.
void Grid_Enter_Jump(CellTable& Grid, char& Key);

// True when a double click at (ARow, ACol) should size the column to its texts.
bool Grid_DblClick_Auto_Size(int ARow, int ACol);

}  // namespace tvk
