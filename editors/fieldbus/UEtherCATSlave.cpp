/*
 * Keeps the two tables of EtherCAT process variables and derives each variable's length, byte
 * position and start bit from its type. One column list per table builds both the grid and its
 * section of the project file, so what is shown and what is saved stay in step. Loading, pasting,
 * deleting and edits of tick, type or length lead to Calc_Position_Bit, which works through the
 * table again from its first row. An edited type rewrites the Length text, while loading and
 * pasting keep that text and set only the cell's lock.
 */
#include "editors/fieldbus/UEtherCATSlave.h"

#include "shell/Headless.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

#include <algorithm>

namespace tvk {

using namespace ethercat;

namespace {

enum Txt {
    T_Caption = 3300, T_Desc = 3301, T_Btn_OK = 3302, T_Btn_Hint_OK = 3308, T_StM_Header = 3314,
    T_StM_Hint = 3324, T_Delete = 3333, T_Tab_StM = 3334, T_Tab_MtS = 3335, T_MtS_Header = 3336, T_MtS_Hint = 3344
};

constexpr std::uint32_t Enable_Color = 0xFFD8B0, Variable_Color = 0xE0FAFE, Init_Color = 0xA8FFA8,
                        Computed_Color = 0xFCD6F4;

// One column as both make_grid and make_section use it. A null attr marks the column that is not
// saved, and color 0 one for which no colour is set.
struct VarColumn {
    int width;
    CellKind kind = CellKind::Text;
    const char* attr = nullptr;
    std::uint32_t color = 0;
    bool readOnly = false;
};

// The place in this list is the column number, so the order must match enum Col and, after Name,
// StM_Columns or MtS_Columns. InitValue moves Position from column 5 to column 6.
std::vector<VarColumn> columns(bool slaveMaster) {
    std::vector<VarColumn> v = {{.width = 40},
                                {.width = 50, .kind = CellKind::Check, .attr = "Enable", .color = Enable_Color},
                                {.width = 120, .kind = CellKind::Combo, .attr = "Type", .color = Variable_Color},
                                {.width = 100, .attr = "Length", .color = Variable_Color},
                                {.width = 280, .attr = "Name", .color = Variable_Color}};
    if (slaveMaster) v.push_back({.width = 100, .attr = "InitValue", .color = Init_Color});
    v.push_back({.width = 100, .attr = "Position", .color = Computed_Color, .readOnly = true});
    v.push_back({.width = 100, .attr = "BitStart", .color = Computed_Color, .readOnly = true});
    v.push_back({.width = 100, .attr = "Mnemonic"});
    return v;
}

GridDef make_grid(const char* name, const std::vector<VarColumn>& cols) {
    static const ItemList types = Make_Items(VarType());
    std::vector<ColumnSpec> specs;
    for (const VarColumn& c : cols)
        specs.push_back(ColumnSpec{.kind = c.kind, .items = c.kind == CellKind::Combo ? types : nullptr,
                                   .width = c.width, .readOnly = c.readOnly});
    GridDef g;
    g.name = name;
    g.table = CellTable(Variable_Rows + 1, std::move(specs));
    g.table.set_check_cells(Enable);
    for (size_t c = 0; c < cols.size(); ++c)
        if (cols[c].color) g.table.set_column_color(static_cast<int>(c), cols[c].color);
    g.enableCol = Enable;
    g.keyCol = Type;
    g.stringGrid = true;
    g.deleteTextIndex = T_Delete;
    return g;
}

SectionLayout make_section(const char* name, int grid, const std::vector<VarColumn>& cols) {
    SectionLayout s;
    s.path = {"EtherCAT_Slave_Variables", name};
    s.grid = grid;
    s.keyCol = Type;
    s.required = true;
    // Starts at 1 because the number column has no attribute. The first entry is therefore Enable,
    // which the next line relies on when it sets the default "Y".
    for (size_t c = 1; c < cols.size(); ++c) s.attrs.push_back({static_cast<int>(c), cols[c].attr, true, std::string()});
    s.attrs[0].def = "Y";
    return s;
}

const Columns& columns_of(int g) { return g == SlaveMaster ? StM_Columns : MtS_Columns; }

// The end of the variable list: the first row whose trimmed Type is empty.
int list_end(const CellTable& t) {
    // Row 0 is the header. Types in rows 1, 2 and 4 give 3, so row 4 lies behind the end; without
    // a gap the result is the row count.
    int r = 1;
    while (r < t.RowCount() && !Trim(t.cell(Type, r)).empty()) ++r;
    return r;
}

enum class LengthRule { Fixed, String, Other };

LengthRule length_rule(const std::string& type, std::string& fixedLength) {
    if (type == "Bool" || type == "Int8" || type == "UInt8") return fixedLength = "1", LengthRule::Fixed;
    if (type == "Int16" || type == "UInt16") return fixedLength = "2", LengthRule::Fixed;
    if (type == "Int32" || type == "UInt32" || type == "Float32") return fixedLength = "4", LengthRule::Fixed;
    if (type == "String" || type == "ByteString") return fixedLength = "10", LengthRule::String;
    return LengthRule::Other;
}

}  // namespace

// The file stores these spellings, and length_rule, EtherCAT_Var_Size and Calc_Position_Bit
// compare them exactly, so a changed text has to change there and in Conv_EtherCAT_Type too.
const std::vector<std::string>& VarType() {
    static const std::vector<std::string> types = {"Bool",  "Int8",   "Int16",   "Int32", "UInt8",
                                                   "UInt16", "UInt32", "Float32", "String"};
    return types;
}

// Bool has no case here, because Calc_Position_Bit counts it in bits before it would ask for a
// size. A String with "10" takes 10 bytes.
std::int64_t EtherCAT_Var_Size(const std::string& type, const std::string& length) {
    if (type == "Int8" || type == "UInt8") return 1;
    if (type == "Int16" || type == "UInt16") return 2;
    if (type == "Int32" || type == "UInt32" || type == "Float32") return 4;
    // A hand-edited negative length takes no room, like one that is not a number.
    return std::max<std::int64_t>(0, Str_To_Int64(length, 0));
}

EtherCATSlaveEditor::EtherCATSlaveEditor() {
    const auto stm = columns(true);
    const auto mts = columns(false);
    // The order of these two calls must follow enum Grid, whose values index grids.
    grids.push_back(make_grid("ASG_SlaveMaster", stm));
    grids.push_back(make_grid("ASG_MasterSlave", mts));
    file_ = FileLayout{.root = "EtherCAT_Slave",
                       .comment = "SW_VERSION = 1.000",
                       .sections = {make_section("EtherCAT_Slave_To_Master", SlaveMaster, stm),
                                    make_section("EtherCAT_Master_To_Slave", MasterSlave, mts)}};
    clientWidth = 1200;
    clientHeight = 337;
}

std::filesystem::path EtherCATSlaveEditor::File() const { return File_EtherCAT_Slave; }

void EtherCATSlaveEditor::Set_Lang() {
    set_standard_texts(T_Caption, T_Desc, T_Btn_OK, T_Btn_Hint_OK);
    grids[SlaveMaster].tabCaption = T(T_Tab_StM);
    grids[MasterSlave].tabCaption = T(T_Tab_MtS);
    // The slave-to-master block skips [3318] among its headers and [3327] among its hints.
    set_headers(SlaveMaster, {3314, 3315, 3316, 3317, 3319, 3320, 3321, 3322, 3323},
                {3324, 3325, 3326, 3328, 3329, 3330, 3331, 3332});
    set_headers(MasterSlave, {3336, 3337, 3338, 3339, 3340, 3341, 3342, 3343}, {3344, 3345, 3346, 3347, 3348, 3349, 3350});
}

void EtherCATSlaveEditor::Load() {
    // What was read, also when the reading stopped part-way: the ticks, the Length cells'
    // read-only states by their types, and the positions computed again.
    auto finish = [this] {
        for (int g : {SlaveMaster, MasterSlave}) {
            CellTable& t = grids[static_cast<size_t>(g)].table;
            for (int r = 1; r < t.RowCount(); ++r) {
                // Only "N" unticks a variable; any other text, or none, ticks it. A row the
                // file did not reach is ticked already and is not written.
                const std::string& en = t.cell(Enable, r);
                const bool ticked_blank = en.empty() && t.is_checked(Enable, r);
                // A text that is already exactly "Y" or "N" is not written again. "x" becomes "Y",
                // and so does an empty cell that is not ticked.
                if (!ticked_blank && en != (en == "N" ? "N" : "Y")) t.set(Enable, r, en == "N" ? "N" : "Y");
                Lock_Length(g, r);
            }
            // The ticks follow from the texts settled above and must be in place first, because
            // Calc_Position_Bit goes by is_checked and not by the text.
            t.checks_from_texts();
            Calc_Position_Bit(g);
        }
    };
    try {
        RuleEditor::Load();
    } catch (...) {
        // Rows read before the failure are treated as after a full load, then the same exception
        // goes on to the caller.
        finish();
        throw;
    }
    finish();
}

// Replaces the typed length, so Cell_Edited calls it only for the Type column: going from String
// with "25" to Int16 writes "2" and locks the cell.
void EtherCATSlaveEditor::VarSetLength(int g, const std::string& type, int row) {
    Cell& len = grids.at(static_cast<size_t>(g)).table.at(Length, row);
    std::string fixed;
    switch (length_rule(type, fixed)) {
        case LengthRule::Fixed: len.text = fixed, len.readOnly = true; break;
        case LengthRule::String: len.text = fixed, len.readOnly = false; break;
        case LengthRule::Other: break;
    }
}

// For loading and pasting, where the row brings its own Length text. Only the kind of rule counts;
// the length that length_rule fills in is dropped.
void EtherCATSlaveEditor::Lock_Length(int g, int row) {
    CellTable& t = grids.at(static_cast<size_t>(g)).table;
    std::string fixed;
    bool readOnly = false;
    switch (length_rule(t.cell(Type, row), fixed)) {
        case LengthRule::Fixed: readOnly = true; break;
        case LengthRule::String: readOnly = false; break;
        case LengthRule::Other: return;
    }
    // Written only when it changes, so rows without a variable take no memory.
    if (static_cast<const CellTable&>(t).at(Length, row).readOnly != readOnly) t.at(Length, row).readOnly = readOnly;
}

void EtherCATSlaveEditor::Cell_Edited(int g, int col, int row) {
    if (col == Type) VarSetLength(g, grids.at(static_cast<size_t>(g)).table.cell(Type, row), row);
    if (col == Enable || col == Type || col == Length) Calc_Position_Bit(g);
}

void EtherCATSlaveEditor::After_Paste(int g, int row) {
    Lock_Length(g, row);
    Calc_Position_Bit(g);
}

// Lays the enabled variables end to end. Bool, Bool, Int16, Bool, Int8 get byte and bit 0.0, 0.1,
// 1.0, 3.0 and 4.0: a byte begun by Bools is left before a wider variable starts.
void EtherCATSlaveEditor::Calc_Position_Bit(int g) {
    CellTable& t = grids.at(static_cast<size_t>(g)).table;
    const Columns& k = columns_of(g);
    std::int64_t byte = 0;
    int bit = 0;
    bool run = false;
    const int end = list_end(t);
    for (int r = 1; r < end; ++r) {
        // An unticked row shows zeros and leaves byte, bit and run alone, so two Bools with an
        // unticked Int16 between them still share a byte.
        if (!t.is_checked(Enable, r)) {
            t.set(k.position, r, "0");
            t.set(k.startBit, r, "0");
            continue;
        }
        const std::string& type = t.cell(Type, r);
        if (type == "Bool") {
            t.set(k.position, r, std::to_string(byte));
            t.set(k.startBit, r, std::to_string(bit));
            run = true;
            // The eighth Bool already moves on to the next byte, so an Int8 after eight Bools
            // lands at byte 1 and the step below adds nothing.
            if (++bit == 8) bit = 0, ++byte;
            continue;
        }
        if (run && bit > 0) ++byte;
        run = false;
        bit = 0;
        t.set(k.position, r, std::to_string(byte));
        t.set(k.startBit, r, "0");
        byte += EtherCAT_Var_Size(type, t.cell(Length, r));
    }
}

TVK_HEADLESS_CHECK(TFEtherCATSlave, headless::Check_Editor<EtherCATSlaveEditor>);

}  // namespace tvk
