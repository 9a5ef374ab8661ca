/*
 * Shifts, clears, copies and pastes whole rows of a CellTable, with one family of functions for
 * grids whose check boxes are cell texts and one for grids whose cells carry their own check
 * state. Row edits work on rows and columns from 1 up and leave the row count as it is: a delete
 * pulls the later rows up and empties the last, an insert pushes rows down and drops the last
 * one's content. Copy fills the shared Copied_Row and Copied_Row_Is_Check, which a later paste
 * reads, so a copy from either family replaces the one before.
 */
#include "shell/grid/RowHelpers.h"

#include "platform/UiServices.h"
#include "shell/ULanguage.h"
#include "shell/UComon.h"

#include <utility>

namespace tvk {

namespace {

// Check columns are skipped, so a row with nothing but a "Y" in one of them counts as free.
bool acg_row_in_use(const CellTable& g, int r) {
    for (int c = 1; c < g.TotalColumns(); ++c)
        if (!g.is_check_column(c) && !Trim(g.cell(c, r)).empty()) return true;
    return false;
}

// Here the single cell, not the column, says whether it is a check box, and the text is not
// trimmed: one space makes the row count as used.
bool asg_row_in_use(const CellTable& g, int r) {
    for (int c = 1; c < g.TotalColumns(); ++c)
        if (!g.at(c, r).hasCheck && !g.cell(c, r).empty()) return true;
    return false;
}

// The paste loops index Copied_Row by column without a test of their own, so the widths are
// compared here: 5 copied texts do not fit a grid with 6 data columns.
bool paste_allowed(const CellTable& g, bool doCopy) {
    if (!doCopy) {
        show_error(T(1502));
        return false;
    }
    if (static_cast<int>(Copied_Row.size()) != g.DataColumns()) {
        show_error(T(1501));
        return false;
    }
    return true;
}

bool confirm_overwrite() { return ask_yes_no(T(1500)); }

// Two rows without memory of their own read alike: moving one onto the other changes nothing.
bool moves_nothing(const CellTable& g, int from, int to) { return !g.row_stored(from) && !g.row_stored(to); }

// A cell's own drop-down items and hint describe its text: they go where the text goes.
void move_cell_extras(CellTable& g, int c, int from, int to) {
    // The const overload reads a row without giving it memory of its own.
    const Cell& src = std::as_const(g).at(c, from);
    Cell& dst = g.at(c, to);
    dst.items = src.items;
    dst.hint = src.hint;
}

void clear_cell_extras(Cell& cell) {
    cell.items = nullptr;
    cell.hint.clear();
}

void move_acg_cell(CellTable& g, int c, int from, int to) {
    g.set(c, to, g.cell(c, from));
    move_cell_extras(g, c, from, to);
}

void clear_acg_cell(CellTable& g, int c, int r, const char* text) {
    g.set(c, r, text);
    clear_cell_extras(g.at(c, r));
}

// Moves check state or text, then the read-only flag, from one string-grid cell to another.
void move_asg_cell(CellTable& g, int c, int from, int to) {
    const Cell& src = std::as_const(g).at(c, from);
    Cell& dst = g.at(c, to);
    // The source cell's kind picks the value to move; hasCheck itself stays with the position.
    if (src.hasCheck) dst.checked = src.checked;
    else dst.text = src.text;
    dst.readOnly = src.readOnly;
    move_cell_extras(g, c, from, to);
}

void clear_asg_row(CellTable& g, int r, bool checkFirst, bool readOnly) {
    for (int c = 1; c < g.TotalColumns(); ++c) {
        Cell& cell = g.at(c, r);
        if (cell.hasCheck) cell.checked = (c == 1 && checkFirst);
        else cell.text.clear();
        cell.readOnly = readOnly;
        clear_cell_extras(cell);
    }
}

}  // namespace

void Delete_Row_ACG(int Row, CellTable& Grid) {
    const int last = Grid.RowCount() - 1;
    if (Row < 1 || Row > last) return;
    // Runs downwards through the grid so that each row is read before it is overwritten. With last
    // = 5, deleting row 2 copies 3 to 2, 4 to 3 and 5 to 4, and then row 5 is emptied.
    for (int r = Row; r <= last - 1; ++r)
        if (!moves_nothing(Grid, r + 1, r))
            for (int c = 1; c < Grid.TotalColumns(); ++c) move_acg_cell(Grid, c, r + 1, r);
    for (int c = 1; c < Grid.TotalColumns(); ++c) clear_acg_cell(Grid, c, last, "");
}

bool Insert_Row_ACG(int Row, CellTable& Grid, bool Set_Y) {
    const int last = Grid.RowCount() - 1;
    if (Row < 1 || Row > last) return false;
    if (acg_row_in_use(Grid, last) && !confirm_overwrite()) return false;
    // Runs from the bottom up; the other direction would spread one row over all those below it.
    // With last = 5, inserting at 2 copies 4 to 5, 3 to 4 and 2 to 3.
    for (int r = last - 1; r >= Row; --r)
        if (!moves_nothing(Grid, r, r + 1))
            for (int c = 1; c < Grid.TotalColumns(); ++c) move_acg_cell(Grid, c, r, r + 1);
    for (int c = 1; c < Grid.TotalColumns(); ++c) clear_acg_cell(Grid, c, Row, (c == 1 && Set_Y) ? "Y" : "");
    return true;
}

void Copy_Row_ACG(const CellTable& Grid, int Row) {
    Copied_Row.clear();
    // Clears the flags of an earlier string-grid copy, which would otherwise be applied to these
    // texts on paste.
    Copied_Row_Is_Check.assign(static_cast<size_t>(Grid.DataColumns()), false);
    for (int c = 1; c < Grid.TotalColumns(); ++c) Copied_Row.push_back(Grid.cell(c, Row));
}

void Paste_Row_ACG(CellTable& Grid, int Row, bool Do_Copy) {
    if (!paste_allowed(Grid, Do_Copy)) return;
    if (acg_row_in_use(Grid, Row) && !confirm_overwrite()) return;
    // Column 0 is not copied, so column c takes entry c - 1. The target keeps its own drop-down
    // items and hint.
    for (int c = 1; c < Grid.TotalColumns(); ++c) Grid.set(c, Row, Copied_Row[static_cast<size_t>(c - 1)]);
}

void Delete_Row_ASG(int Row, CellTable& Grid, bool Check_First) {
    const int last = Grid.RowCount() - 1;
    if (Row < 1 || Row > last) return;
    for (int r = Row; r <= last - 1; ++r)
        if (!moves_nothing(Grid, r + 1, r))
            for (int c = 1; c < Grid.TotalColumns(); ++c) move_asg_cell(Grid, c, r + 1, r);
    // The emptied last row becomes read-only, whereas the row opened by Insert_Row_ASG can be
    // edited.
    clear_asg_row(Grid, last, Check_First, true);
}

bool Insert_Row_ASG(int Row, CellTable& Grid, bool Check_First) {
    const int last = Grid.RowCount() - 1;
    if (Row < 1 || Row > last) return false;
    if (asg_row_in_use(Grid, last) && !confirm_overwrite()) return false;
    for (int r = last - 1; r >= Row; --r)
        if (!moves_nothing(Grid, r, r + 1))
            for (int c = 1; c < Grid.TotalColumns(); ++c) move_asg_cell(Grid, c, r, r + 1);
    clear_asg_row(Grid, Row, Check_First, false);
    return true;
}

void Copy_Row_ASG(const CellTable& Grid, int Row) {
    const int n = Grid.DataColumns();
    Copied_Row.clear();
    Copied_Row_Is_Check.assign(static_cast<size_t>(n), false);
    for (int c = 1; c <= n; ++c) {
        const Cell& cell = Grid.at(c, Row);
        if (cell.hasCheck) {
            Copied_Row_Is_Check[static_cast<size_t>(c - 1)] = true;
            // Check states travel as "Y" and "N" in the same list as the texts, with the flag
            // marking which is which.
            Copied_Row.push_back(cell.checked ? "Y" : "N");
        } else {
            Copied_Row.push_back(cell.text);
        }
    }
}

void Paste_Row_ASG(CellTable& Grid, int Row, bool Do_Copy) {
    if (!paste_allowed(Grid, Do_Copy)) return;
    if (asg_row_in_use(Grid, Row) && !confirm_overwrite()) return;
    for (int c = 1; c < Grid.TotalColumns(); ++c) {
        size_t i = static_cast<size_t>(c - 1);
        Cell& cell = Grid.at(c, Row);
        // An entry flagged as a check ticks the box for "Y" and unticks it for other text; the
        // target's read-only flag is left alone.
        if (i < Copied_Row_Is_Check.size() && Copied_Row_Is_Check[i]) cell.checked = Copied_Row[i] == "Y";
        else cell.text = Copied_Row[i];
    }
}

void Grid_Enter_Jump(CellTable& Grid, char& Key) {
    if (!Enable_Jump_Field_Tables || Key != 13) return;
    std::vector<int> vis = Grid.visible_columns();
    if (Grid.Col > 0 && Grid.Row > 0 && !vis.empty()) {
        // Position of the current column among the shown ones.
        size_t pos = 0;
        while (pos < vis.size() && vis[pos] != Grid.Col) ++pos;
        if (pos + 1 < vis.size()) {
            Grid.Col = vis[pos + 1];
        } else {
            // Wraps to the second shown column of the next row, or of row 1 after the last. With
            // columns 0, 1 and 3 shown and RowCount 6, column 3 of row 5 leads to column 1 of row
            // 1. A current column that is hidden wraps as well.
            Grid.Col = vis.size() > 1 ? vis[1] : vis[0];
            Grid.Row = (Grid.Row >= Grid.RowCount() - 1) ? 1 : Grid.Row + 1;
        }
    }
    // The key counts as handled even when there was no cell to move to.
    Key = 0;
}

bool Grid_DblClick_Auto_Size(int ARow, int ACol) { return Double_Click_Auto_Size && ARow == 0; }

}  // namespace tvk
