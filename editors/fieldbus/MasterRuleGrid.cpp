/*
 * Turns one list of column descriptions into a grid, its text indices and its attribute bindings,
 * so a column's position in that list is its index everywhere. Column 0 has no hint or attribute,
 * and the functions dealing with those start at 1. The cell tests at the end read the finished
 * table.
 */
#include "editors/fieldbus/MasterRuleGrid.h"

#include "shell/UComon.h"

namespace tvk {

GridDef Make_Rule_Grid(const char* name, int rules, const RuleColumns& cols, int keyCol, int deleteText) {
    std::vector<ColumnSpec> specs;
    for (const RuleColumn& c : cols) {
        ColumnSpec s;
        s.kind = c.kind;
        s.width = c.width;
        s.items = c.items;
        specs.push_back(std::move(s));
    }
    GridDef g;
    g.name = name;
    // One row more than the rules: row 0 is the header, so 20 rules give rows 0 to 20.
    g.table = CellTable(rules + 1, std::move(specs));
    // Fixed for every grid, so the column list must hold its enable flag at index 1.
    g.enableCol = 1;
    g.keyCol = keyCol;
    g.deleteTextIndex = deleteText;
    for (size_t c = 0; c < cols.size(); ++c)
        if (cols[c].color) g.table.set_column_color(static_cast<int>(c), cols[c].color);
    return g;
}

std::vector<int> Header_Texts(const RuleColumns& cols) {
    std::vector<int> v;
    for (const RuleColumn& c : cols) v.push_back(c.header);
    return v;
}

std::vector<int> Hint_Texts(const RuleColumns& cols) {
    std::vector<int> v;
    for (size_t c = 1; c < cols.size(); ++c) v.push_back(cols[c].hint);
    return v;
}

std::vector<AttrBinding> Column_Bindings(const RuleColumns& cols) {
    std::vector<AttrBinding> v;
    for (size_t c = 1; c < cols.size(); ++c)
        v.push_back({static_cast<int>(c), cols[c].attr, cols[c].def.has_value(), cols[c].def});
    return v;
}

int Column_Of(const RuleColumns& cols, const char* attr) {
    // Column 0 may have a null attr, which must not reach the std::string constructor.
    for (size_t c = 1; c < cols.size(); ++c)
        if (std::string(cols[c].attr) == attr) return static_cast<int>(c);
    return -1;
}

ItemList Bit_Items() { return Position_Range_Items(0, 7); }

bool Cell_In_Range(const CellTable& t, int col, int row, int lo, int hi) {
    // Text that is no number becomes -1, so it is rejected only while lo is 0 or more.
    const int v = Str_To_Int(t.cell(col, row), -1);
    return v >= lo && v <= hi;
}

bool Cell_Is_Item(const CellTable& t, int col, int row) {
    const ItemList& items = t.column(col).items;
    // Without a list no text matches, not even a blank cell.
    if (!items) return false;
    const std::string text = Upper(Trim(t.cell(col, row)));
    for (const std::string& item : *items)
        if (Upper(item) == text) return true;
    return false;
}

}  // namespace tvk
