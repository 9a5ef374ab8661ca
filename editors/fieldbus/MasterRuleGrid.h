#pragma once
// What the master-rule editors of the fieldbus family (Modbus serial, Modbus TCP, S7) describe
// their grids with: per column its header and hint texts, width, cell kind, colour and the row
// attribute that holds it in the project file; and the range test their checks are made of.
#include "shell/ProjectFile.h"
#include "shell/RuleEditor.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tvk {

struct RuleColumn {
    int header;                       // text index of the header
    int hint = -1;                    // text index of the header hint (column 0 has none)
    int width = 60;
    const char* attr = nullptr;       // attribute in the file (column 0 has none)
    CellKind kind = CellKind::Text;
    ItemList items = nullptr;         // drop-down items (the position lists are filled at every show)
    std::optional<std::string> def;   // default of an absent attribute; none: the attribute is required
    std::uint32_t color = 0;          // colour of its rule cells (0xRRGGBB; 0: the window's)
};

using RuleColumns = std::vector<RuleColumn>;

// A grid of `rules` rule rows with these columns; its list ends at the first blank key cell.
GridDef Make_Rule_Grid(const char* name, int rules, const RuleColumns& cols, int keyCol, int deleteText);
// The text indices of the headers (column 0 first) and of the hints (column 1 first, one a real column).
std::vector<int> Header_Texts(const RuleColumns& cols);
std::vector<int> Hint_Texts(const RuleColumns& cols);
// The row attributes in column order; one without a default is required.
std::vector<AttrBinding> Column_Bindings(const RuleColumns& cols);
// The real index of the column of attribute attr, -1 when there is none.
int Column_Of(const RuleColumns& cols, const char* attr);

// The bits of a byte, "0" .. "7".
ItemList Bit_Items();

// The cell as a number (-1 when it is not one) lies in lo .. hi.
bool Cell_In_Range(const CellTable& t, int col, int row, int lo, int hi);
// The trimmed cell is one of the column's drop-down items, compared without regard to case.
bool Cell_Is_Item(const CellTable& t, int col, int row);

}  // namespace tvk
