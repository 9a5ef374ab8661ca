/*
 * Edits the objects of the SNMP agent in two grids, one for values that are read and one for
 * values that are written. A single column description per grid yields both its cell table and its
 * XML section, so screen and file cannot drift apart. Loading and ticking a row's enable box
 * renumber the rows, since the number is derived and not stored. The check runs one routine over
 * both grids, steered by a table of columns and messages, and gathers the descriptions on the way;
 * only when the rows have passed does it compare these names across both grids.
 */
#include "editors/network/USNMP_Trap_Access.h"

#include "shell/Converters.h"
#include "shell/Headless.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

#include <unordered_set>

namespace tvk {

using namespace snmp_trap;

namespace {

// Text indices of the window.
enum Txt {
    // Headers and hints are consecutive runs without the Conversion column, whose four texts stand
    // at 5281 to 5284. The 15 read columns thus take 14 headers, 5216 to 5229, and the write
    // headers follow at 5230.
    T_Caption = 5200, T_Desc = 5201, T_Btn_OK = 5202, T_Tab_Read = 5208, T_Tab_Write = 5209, T_Btn_Hint_OK = 5210,
    T_Read_Header = 5216, T_Write_Header = 5230, T_Read_Hint = 5239, T_Write_Hint = 5252, T_Error_Row = 5260,
    T_R_No_Type = 5261, T_R_Bad_Time = 5262, T_R_No_Position = 5263, T_R_No_Bit = 5264, T_R_Bit_String = 5265,
    T_R_Bits = 5266, T_R_Bytes = 5267, T_R_Bad_IP = 5268, T_W_No_Type = 5269, T_W_No_Position = 5270,
    T_W_No_Bit = 5271, T_W_Bit_String = 5272, T_W_Bits = 5273, T_W_Bytes = 5274, T_Delete = 5275,
    T_R_Bad_Community = 5276, T_R_Bad_Desc = 5277, T_W_Bad_Community = 5278, T_W_Bad_Desc = 5279,
    T_Not_Unique = 5280, T_R_Conversion_Header = 5281, T_W_Conversion_Header = 5282, T_R_Conversion_Hint = 5283,
    T_W_Conversion_Hint = 5284, T_R_No_Conversion = 5285, T_W_No_Conversion = 5286, T_R_Module_Name = 5287,
    T_W_Module_Name = 5288
};

ItemList Conversion_Items() {
    // Built on the first call and then handed to both grids.
    static const ItemList items =
        Make_Items({"None", "Float", "Float * 10", "Float * 100", "Float / 10", "Float / 100"});
    return items;
}

ItemList Community_Items() {
    static const ItemList items = Make_Items({"Kestra", "Morvane"});
    return items;
}

// Holds what the table needs (kind, items, width, length) beside what the file needs (attribute,
// default); make_grid and make_section each take their half, and the position in the vector is the
// column number in both.
struct TrapColumn {
    int width;
    CellKind kind = CellKind::Text;
    const char* attr = nullptr;      // column 0 has none
    const char* def = nullptr;       // default of an absent attribute (nullptr: an empty cell)
    ItemList items = nullptr;
    int maxLength = 0;
};

// The order must be that of ReadCol, since the check and the text lists address columns by that
// enum. Community_Name and Description are limited to 15 characters in the cell.
std::vector<TrapColumn> read_columns() {
    return {{.width = 40},
            {.width = 50, .kind = CellKind::Check, .attr = "Enable", .def = "Y"},
            {.width = 130, .kind = CellKind::EditCombo, .attr = "Community_Name", .items = Community_Items(), .maxLength = 15},
            {.width = 60, .kind = CellKind::Combo, .attr = "Type", .items = Make_Items({"Int", "String"})},
            {.width = 75, .kind = CellKind::Check, .attr = "On_Change", .def = "N"},
            {.width = 50, .kind = CellKind::Check, .attr = "On_Command", .def = "N"},
            {.width = 60, .kind = CellKind::Check, .attr = "On_Timer", .def = "N"},
            {.width = 65, .attr = "Time"},
            {.width = 60, .kind = CellKind::Combo, .attr = "Position", .items = Position_Range_Items(0, 1439)},
            {.width = 60, .kind = CellKind::Combo, .attr = "Bit", .items = Position_Range_Items(0, 7)},
            {.width = 95, .attr = "NumBits"},
            {.width = 130, .attr = "Description", .maxLength = 15},
            {.width = 120, .attr = "IP_Address"},
            {.width = 100, .kind = CellKind::Combo, .attr = "Conversion", .def = "None", .items = Conversion_Items()},
            {.width = 130, .attr = "Mnemonic"}};
}

// Follows WriteCol in the same way. Without the trigger, time and address columns, Position moves
// from column 8 to column 4, which is why the two grids need separate enums.
std::vector<TrapColumn> write_columns() {
    return {{.width = 40},
            {.width = 50, .kind = CellKind::Check, .attr = "Enable", .def = "Y"},
            {.width = 130, .kind = CellKind::EditCombo, .attr = "Community_Name", .items = Community_Items(), .maxLength = 15},
            {.width = 60, .kind = CellKind::Combo, .attr = "Type", .items = Make_Items({"Int", "String"})},
            {.width = 60, .kind = CellKind::Combo, .attr = "Position", .items = Position_Range_Items(0, 1439)},
            {.width = 60, .kind = CellKind::Combo, .attr = "Bit", .items = Position_Range_Items(0, 7)},
            {.width = 95, .attr = "NumBits"},
            {.width = 130, .attr = "Description", .maxLength = 15},
            {.width = 100, .kind = CellKind::Combo, .attr = "Conversion", .def = "None", .items = Conversion_Items()},
            {.width = 500, .attr = "Mnemonic"}};
}

GridDef make_grid(const char* name, const std::vector<TrapColumn>& cols) {
    std::vector<ColumnSpec> specs;
    for (const TrapColumn& c : cols)
        specs.push_back(ColumnSpec{.kind = c.kind, .items = c.items, .width = c.width, .maxLength = c.maxLength});
    GridDef g;
    g.name = name;
    // Row 0 is no rule: the rules occupy rows 1 to 256, hence one row more than Rule_Rows.
    g.table = CellTable(Rule_Rows + 1, std::move(specs));
    // Enable is column 1 and Community_Name column 2 in both enums, so these numbers serve either
    // grid; moving one of them in an enum means changing them here, in make_section and in the
    // check.
    g.enableCol = 1;
    g.keyCol = 2;
    g.deleteTextIndex = T_Delete;
    return g;
}

SectionLayout make_section(const char* name, int grid, const std::vector<TrapColumn>& cols) {
    SectionLayout s;
    s.path = {name};
    s.grid = grid;
    s.keyCol = 2;
    s.keyEnd = KeyEnd::Blank;
    // Column 0 is skipped because it has no attribute; its running number is rebuilt by
    // Index_Row_Build.
    for (size_t c = 1; c < cols.size(); ++c) {
        AttrBinding b{static_cast<int>(c), cols[c].attr};
        // The default is set only where the description has one, so a null pointer is never taken
        // for a text.
        if (cols[c].def) b.def = cols[c].def;
        s.attrs.push_back(std::move(b));
    }
    return s;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }

bool row_enabled(const CellTable& t, int r) { return t.is_checked(1, r); }

bool numbered_name(const std::string& name, const std::string& stem) {
    // A name no longer than the stem is refused first, so at least one digit must follow:
    // "trapval12" matches, "trapval" and "trapval1x" do not. The caller compares the bare stem
    // itself.
    if (name.size() <= stem.size() || name.compare(0, stem.size(), stem) != 0) return false;
    for (size_t i = stem.size(); i < name.size(); ++i)
        if (!is_digit(name[i])) return false;
    return true;
}

}  // namespace

bool Check_Error_CommName_Desc(const std::string& str, int Check_Type) {
    for (size_t i = 0; i < str.size(); ++i) {
        const char c = str[i];
        // Only the first character of a Description has the stricter rule: "temp1" passes both
        // types, "Temp1" and "1temp" pass type 0 only, and "temp_1" passes neither.
        const bool ok = (Check_Type == 1 && i == 0) ? is_lower(c) : (is_digit(c) || is_lower(c) || is_upper(c));
        if (!ok) return true;
    }
    return false;
}

bool Is_MIB_Module_Name(const std::string& name) {
    static const std::unordered_set<std::string> fixed = {
        "identity", "tavrik", "gateway", "application", "data", "hellostring", "countin", "countout",
        "bufferin", "bufferout", "traps", "trapsval", "enterprises",
        // status and access words that net-snmp's MIB reader keeps for itself: an object of
        // such a name makes it refuse the whole module
        "current", "deprecated", "obsolete", "mandatory", "optional"};
    if (fixed.count(name)) return true;
    // These stems are reserved alone and with any number after them, while the names in the set
    // above count only as they stand: "bufferinblk3" is taken, "bufferin3" is free. Both
    // comparisons heed upper and lower case.
    for (const char* stem : {"bufferinblk", "bufferoutblk", "bufferinval", "bufferoutval", "trapval"})
        if (name == stem || numbered_name(name, stem)) return true;
    return false;
}

SNMPTrapEditor::SNMPTrapEditor() {
    const auto rc = read_columns();
    const auto wc = write_columns();
    // Read must be added before Write, because the enum values 0 and 1 index grids and are also
    // the grid numbers given to the two sections.
    grids.push_back(make_grid("ACG_SNMP_Read", rc));
    grids.push_back(make_grid("ACG_SNMP_Write", wc));
    file_ = FileLayout{.root = "SNMP_Trap",
                       .comment = "SW_VERSION = 1.000",
                       .sections = {make_section("SNMP_Trap_Read", Read, rc), make_section("SNMP_Trap_Write", Write, wc)},
                       .ownerOnly = true};
    clientWidth = 1256;
    clientHeight = 337;
}

std::filesystem::path SNMPTrapEditor::File() const { return File_SNMP_Trap; }

void SNMPTrapEditor::Set_Lang() {
    set_standard_texts(T_Caption, T_Desc, T_Btn_OK, T_Btn_Hint_OK);
    grids[Read].tabCaption = T(T_Tab_Read);
    grids[Write].tabCaption = T(T_Tab_Write);
    // Both grids: consecutive headers and hints, but the Conversion column's texts stand apart.
    auto headers = [](int first, int count, int conversionCol, int conversionIdx, bool hint) {
        std::vector<int> v;
        // k advances only for columns other than Conversion, which closes the gap in the
        // numbering. For the read headers column 12 gives 5228, column 13 the separate 5281 and
        // column 14 gives 5229. Hints start at column 1, as the number column has none.
        for (int c = hint ? 1 : 0, k = 0; c < count; ++c) {
            if (c == conversionCol) v.push_back(conversionIdx);
            else v.push_back(first + k++);
        }
        return v;
    };
    set_headers(Read, headers(T_Read_Header, R_Count, R_Conversion, T_R_Conversion_Header, false),
                headers(T_Read_Hint, R_Count, R_Conversion, T_R_Conversion_Hint, true));
    set_headers(Write, headers(T_Write_Header, W_Count, W_Conversion, T_W_Conversion_Header, false),
                headers(T_Write_Hint, W_Count, W_Conversion, T_W_Conversion_Hint, true));
}

void SNMPTrapEditor::Set_Bounds() {
    // The sizes are put back to 1440 on each call, so a value set from outside does not last
    // beyond it. The highest position offered is one less than the size, since positions count
    // from 0.
    NByte_IN = 1440;
    NByte_OUT = 1440;
    grids[Read].table.column(R_Position).items = Position_Range_Items(0, NByte_IN - 1);
    grids[Write].table.column(W_Position).items = Position_Range_Items(0, NByte_OUT - 1);
}

void SNMPTrapEditor::Load() {
    try {
        // If the base class throws, the rows that are in the tables by then still get their
        // numbers before the same exception goes on to the caller.
        RuleEditor::Load();
    } catch (...) {
        Index_Row_Build(Read);
        Index_Row_Build(Write);
        throw;
    }
    Index_Row_Build(Read);
    Index_Row_Build(Write);
}

void SNMPTrapEditor::Cell_Edited(int g, int col, int row) {
    // The numbers depend on the enable boxes alone, so an edit in another column needs no pass
    // over the rows.
    if (col == 1) Index_Row_Build(g);
}

void SNMPTrapEditor::Index_Row_Build(int g) {
    // A grid number out of range throws here, through at, before a cell is touched.
    CellTable& t = grids.at(static_cast<size_t>(g)).table;
    int counter = 1;
    // Only a number that changes is written, so rows without a rule take no memory.
    for (int r = 1; r < t.RowCount(); ++r) {
        // The counter moves on only for an enabled row: with rows 1 and 3 ticked and row 2 not,
        // the cells become "1", empty and "2".
        std::string number = row_enabled(t, r) ? std::to_string(counter++) : std::string();
        if (t.cell(0, r) != number) t.set(0, r, number);
    }
}

namespace {

// Where a grid holds what the check looks at, and the message of each failing test; the write
// grid has no trap timer and no destination (-1).
struct AgentCheck {
    // The first line of fields holds column numbers, the second text indices. A test whose column
    // may be -1 has to look at that first, since -1 is no valid column.
    int community, type, onTimer, time, position, bit, numBits, description, ipAddress, conversion;
    int badCommunity, noType, badTime, noPosition, noBit, bitString, bits, bytes, badDesc, moduleName, badIP,
        noConversion;
};

constexpr AgentCheck Read_Check{
    .community = R_Community_Name, .type = R_Type, .onTimer = R_On_Timer, .time = R_Time, .position = R_Position,
    .bit = R_Bit, .numBits = R_NumBits, .description = R_Description, .ipAddress = R_IP_Address,
    .conversion = R_Conversion, .badCommunity = T_R_Bad_Community, .noType = T_R_No_Type, .badTime = T_R_Bad_Time,
    .noPosition = T_R_No_Position, .noBit = T_R_No_Bit, .bitString = T_R_Bit_String, .bits = T_R_Bits,
    .bytes = T_R_Bytes, .badDesc = T_R_Bad_Desc, .moduleName = T_R_Module_Name, .badIP = T_R_Bad_IP,
    .noConversion = T_R_No_Conversion};

// The messages badTime and badIP can be -1 too: the tests that return them are skipped when
// onTimer and ipAddress are negative.
constexpr AgentCheck Write_Check{
    .community = W_Community_Name, .type = W_Type, .onTimer = -1, .time = -1, .position = W_Position, .bit = W_Bit,
    .numBits = W_NumBits, .description = W_Description, .ipAddress = -1, .conversion = W_Conversion,
    .badCommunity = T_W_Bad_Community, .noType = T_W_No_Type, .badTime = -1, .noPosition = T_W_No_Position,
    .noBit = T_W_No_Bit, .bitString = T_W_Bit_String, .bits = T_W_Bits, .bytes = T_W_Bytes, .badDesc = T_W_Bad_Desc,
    .moduleName = T_W_Module_Name, .badIP = -1, .noConversion = T_W_No_Conversion};

// The first failing test of an enabled row (its message index), or 0; the Description of a row
// that gets that far is collected for the uniqueness rule.
int first_error(const CellTable& t, int r, const AgentCheck& k, std::vector<std::string>& descriptions) {
    // The tests run in a fixed order and the first failure wins, so later ones may rely on earlier
    // ones: the type is known to be filled in before it is interpreted, and the bit before it is
    // compared with 0.
    auto blank = [&](int c) { return Trim(t.cell(c, r)).empty(); };
    if (Check_Error_CommName_Desc(t.cell(k.community, r), 0)) return k.badCommunity;
    if (blank(k.type)) return k.noType;
    // Whatever is not "Int", in any case of letters, is treated as a string.
    const bool isString = Upper(t.cell(k.type, r)) != "INT";
    if (k.onTimer >= 0 && t.is_checked(k.onTimer, r)) {
        const int time = Str_To_Int(t.cell(k.time, r), -1);
        if (time < 1 || time > 1000000000) return k.badTime;
    }
    if (blank(k.position)) return k.noPosition;
    if (blank(k.bit)) return k.noBit;
    // A string has to begin on a byte boundary, so bit 0 is the only one accepted for it.
    if (isString && Trim(t.cell(k.bit, r)) != "0") return k.bitString;
    // NumBits is limited by type: 1 to 16 for a string, where the message speaks of bytes, and 1
    // to 64 for an integer. A value of 20 passes for Int and fails for String; a text that is no
    // number becomes -1 and fails for both.
    const int bits = Str_To_Int(t.cell(k.numBits, r), -1);
    if (isString && (bits < 1 || bits > 16)) return k.bytes;
    if (!isString && (bits < 1 || bits > 64)) return k.bits;
    const std::string& desc = t.cell(k.description, r);
    if (Check_Error_CommName_Desc(desc, 1)) return k.badDesc;
    if (Is_MIB_Module_Name(desc)) return k.moduleName;
    // An empty Description passes the two tests above and is collected like the others, so two
    // enabled rows without one fail the uniqueness rule.
    descriptions.push_back(desc);
    // The four parts are only a place for the split to write to; the test needs nothing but its
    // result.
    std::string p[4];
    if (k.ipAddress >= 0 && !Split_IP_Address(t.cell(k.ipAddress, r), p[0], p[1], p[2], p[3])) return k.badIP;
    if (blank(k.conversion)) return k.noConversion;
    return 0;
}

}  // namespace

bool SNMPTrapEditor::Controllo_dati() {
    // The list is a member and outlives the call; names kept from an earlier check would make each
    // of them look like a duplicate.
    SL_Check_Desc.clear();
    const auto list_end = [this](int g) {
        // Gives the first row whose Community_Name ends the list, or RowCount when none does. Rows
        // below that one are not checked, even if they are enabled.
        const CellTable& t = grids[static_cast<size_t>(g)].table;
        int r = 1;
        while (r < t.RowCount() && !key_ends_list(t, 2, r, KeyEnd::Blank)) ++r;
        return r;
    };
    for (int g : {Read, Write}) {
        const CellTable& t = grids[static_cast<size_t>(g)].table;
        for (int r = 1, end = list_end(g); r < end; ++r) {
            if (!row_enabled(t, r)) continue;
            // The result 0 means no error and skips the return. Both grids add to the same list,
            // so a read object and a write object may not share a name either.
            if (int msg = first_error(t, r, g == Read ? Read_Check : Write_Check, SL_Check_Desc))
                return row_error(T(T_Error_Row), r, T(msg));
        }
    }
    // Reached only when every enabled row has passed its own tests. Names are compared exactly, so
    // "temp" and "temP" are two names, and the message tells no row.
    std::unordered_set<std::string> seen;
    for (const std::string& d : SL_Check_Desc)
        if (!seen.insert(d).second) return fail(T(T_Not_Unique));
    return true;
}

TVK_HEADLESS_CHECK(TFSNMP_Trap_Access, headless::Check_Editor<SNMPTrapEditor>);

}  // namespace tvk
