/*
 * Edits an IO-Link slave's description in three grids: process data in, process data out, and
 * variables. The constructor builds the grids from column lists, and Layout ties the same columns
 * to XML attributes for loading and saving. Edits and deletions in a process data grid go through
 * Compile_Pos_Bit, which lays the enabled items out bit by bit. Controllo_dati and
 * Check_IODD_Values share the row checks; the first also checks where the variables lie, using the
 * byte sizes that the process data checks return.
 */
#include "core/UIOLinkSlave.h"

#include "core/UIOLinkSlaveIODD.h"
#include "platform/Xml.h"
#include "shell/Converters.h"
#include "shell/Headless.h"
#include "shell/ProjectFile.h"
#include "shell/TextFormat.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

#include <set>

namespace tvk {

namespace {

constexpr const char* Root_Name = "IOLinkSlave";
constexpr const char* Version_Comment = "SW_VERSION = 1.000";
constexpr int Text_Delete_Question = 1812;
constexpr int Text_Row_Prefix = 1785;

ColumnSpec col(int width, CellKind kind = CellKind::Text, ItemList items = nullptr, bool readOnly = false) {
    ColumnSpec c;
    c.kind = kind;
    c.items = std::move(items);
    c.width = width;
    c.readOnly = readOnly;
    return c;
}

// Built on the first call; later calls return the same list.
ItemList bit_items() {
    static ItemList items = Make_Items({"0", "1", "2", "3", "4", "5", "6", "7"});
    return items;
}

// Besides filling the combo box, these three texts are the valid set that Get_Var_Access tests
// against.
ItemList access_items() {
    static ItemList items = Make_Items({"Read Only", "Write Only", "Read Write"});
    return items;
}

// The order must follow the PD_ column constants. Position and start bit are read-only because
// Compile_Pos_Bit computes them.
std::vector<ColumnSpec> pd_columns() {
    return {col(40), col(50, CellKind::Check), col(100), col(60), col(70), col(70), col(70),
            col(100, CellKind::Text, nullptr, true), col(100, CellKind::Combo, bit_items(), true), col(180), col(420)};
}

// The order must follow the V_ column constants. Unlike in the process data grids, positions and
// start bits are typed by the user here, so check_var_row has to test them.
std::vector<ColumnSpec> var_columns() {
    return {col(40),  col(50, CellKind::Check), col(60),  col(100), col(70, CellKind::Combo, access_items()),
            col(55),  col(65),  col(50),  col(70),  col(95),  col(100), col(100, CellKind::Combo, bit_items()),
            col(100), col(100, CellKind::Combo, bit_items()), col(110), col(105)};
}

AttrBinding attr(int col, const char* name) { return {col, name, true, std::nullopt}; }
AttrBinding enable_attr(int col) { return {col, "Enable", true, "Y"}; }

// Pairs grid columns with attribute names. The names belong to the file format: after a rename,
// existing files would no longer match.
std::vector<AttrBinding> pd_bindings() {
    using C = IOLinkSlaveEditor;
    return {enable_attr(C::PD_Enable),          attr(C::PD_Name, "Name"),         attr(C::PD_Length, "Length"),
            attr(C::PD_Gradient, "Gradient"),   attr(C::PD_Offset, "Offset"),     attr(C::PD_UnitCode, "UnitCode"),
            attr(C::PD_Position, "Position"),   attr(C::PD_StartBit, "StartBit"), attr(C::PD_Description, "Description"),
            attr(C::PD_Mnemonic, "Mnemonic")};
}

std::vector<AttrBinding> var_bindings() {
    using C = IOLinkSlaveEditor;
    return {enable_attr(C::V_Enable),                 attr(C::V_Index, "Index"),
            attr(C::V_Name, "Name"),                  attr(C::V_Access, "Access"),
            attr(C::V_Length, "Length"),              attr(C::V_Gradient, "Gradient"),
            attr(C::V_Offset, "Offset"),              attr(C::V_UnitCode, "UnitCode"),
            attr(C::V_DefaultValue, "DefaultValue"),  attr(C::V_PositionRead, "PositionRead"),
            attr(C::V_StartBitRead, "StartBitRead"),  attr(C::V_PositionWrite, "PositionWrite"),
            attr(C::V_StartBitWrite, "StartBitWrite"), attr(C::V_Description, "Description"),
            attr(C::V_Mnemonic, "Mnemonic")};
}

GridDef grid(const char* name, std::vector<ColumnSpec> columns, int enableCol, int keyCol) {
    GridDef g;
    g.name = name;
    // One row more than the rule count, because row 0 is the header; the loops over the grids
    // start at row 1.
    g.table = CellTable(IOLinkSlaveEditor::Rule_Rows + 1, std::move(columns));
    g.enableCol = enableCol;
    g.keyCol = keyCol;
    g.deleteTextIndex = Text_Delete_Question;
    return g;
}

// Both ends are included: range(1716, 1731) gives 16 indices, one for each column of the variables
// grid.
std::vector<int> range(int first, int last) {
    std::vector<int> v;
    for (int i = first; i <= last; ++i) v.push_back(i);
    return v;
}

std::vector<int> join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Whole-number tests of the checks: a text that is not a number never passes.
bool int_in(const std::string& text, long long lo, long long hi) {
    int v;
    // v has a value once the parse succeeds, and the order of the && keeps it from being read
    // before that.
    return Try_Str_To_Int(text, v) && v >= lo && v <= hi;
}

bool is_whole(const std::string& text) {
    int v;
    return Try_Str_To_Int(text, v);
}

// The gradient test: a number, and one the IODD file can carry where it writes the gradient
// (items and variables of one bit carry none).
enum class GradientCheck { Ok, NotANumber, NotDecimal };
GradientCheck check_gradient(const std::string& text, char sep, int length) {
    float g;
    // The parse comes first, so a one-bit item still needs a number here although the decimal test
    // is skipped for it.
    if (!Conv_Str_To_Float(text, sep, g)) return GradientCheck::NotANumber;
    if (length != 1 && !Gradient_Is_Decimal(g)) return GradientCheck::NotDecimal;
    return GradientCheck::Ok;
}

bool texts_printable(const std::string& name, const std::string& description) {
    return xml::is_xml_text(name) && xml::is_xml_text(description);
}

// The default value a variable of length bits can hold (1 bit: 0 or 1; at most the 32-bit range).
bool default_fits(int value, int length) {
    if (value < 0) return false;
    // Every non-negative int fits in 31 bits, and the early return also keeps the shift below in
    // range, as lengths may be large.
    if (length >= 31) return true;
    // With 8 bits the limit is 256: 255 passes and 256 does not.
    return static_cast<long long>(value) < (1LL << length);
}

char separator() {
    char sep = Get_Decimal_Separator();
    // Any other separator is replaced by a comma, so the gradient parser gets one of the two.
    return (sep == ',' || sep == '.') ? sep : ',';
}

}  // namespace

// The message indices of one process data list.
struct IOLinkSlaveEditor::PdTexts {
    // Filled by position in check_pd_lists, so a field moved here without moving its numbers there
    // would show the wrong message.
    int name, length, gradient, offset, unit, width, decimal, printable, total, count;
};

IOLinkSlaveEditor::IOLinkSlaveEditor() {
    clientWidth = 1300;
    clientHeight = 337;
    // The push order must match PD_In, PD_Out and Var, which are used as indices into grids.
    grids.push_back(grid("ACG_ProcessData_In", pd_columns(), PD_Enable, PD_Length));
    grids.push_back(grid("ACG_ProcessData_Out", pd_columns(), PD_Enable, PD_Length));
    grids.push_back(grid("ACG_Variable", var_columns(), V_Enable, V_Index));
    grids[PD_In].group = grids[PD_Out].group = 0;
    active = PD_In;
    // Comes last, because it writes captions and headers into the grids created above.
    Set_Lang();
}

std::filesystem::path IOLinkSlaveEditor::File() const { return File_IOLink_Slave; }

void IOLinkSlaveEditor::Set_Lang() {
    set_standard_texts(1700, 1701, {1702, 1703, 1704, 1705, 1706, 1707}, {-1, -1, -1, -1, 1712, 1713});
    set_headers(Var, range(1716, 1731), range(1732, 1746));
    // join puts together the 11 header texts of a process data grid: nine from the run, then 1805
    // and 1756, whose numbers do not follow on.
    set_headers(PD_In, join(range(1747, 1755), {1805, 1756}), join(range(1757, 1764), {1807, 1765}));
    set_headers(PD_Out, join(range(1766, 1774), {1806, 1775}), join(range(1776, 1783), {1808, 1784}));
    grids[PD_In].tabCaption = "Process Data - Input";
    grids[PD_Out].tabCaption = "Process Data - Output";
    grids[PD_In].groupCaption = T(1715);
    grids[Var].tabCaption = T(1714);
}

void IOLinkSlaveEditor::Set_Bounds() {
    // Exclusive limits: the checks accept positions up to 1399.
    Max_Byte_Read = 1400;
    Max_Byte_Write = 1400;
}

std::string IOLinkSlaveEditor::Get_Var_Access(const std::string& access) {
    // The match is exact, including case. An empty result means "not valid", which both
    // check_var_row and Load rely on.
    for (const auto& item : *access_items())
        if (access == item) return access;
    return {};
}

// ---- positions --------------------------------------------------------------------------

void Compile_Pos_Bit(CellTable& grid) {
    using C = IOLinkSlaveEditor;
    // Counts the bits placed so far. Lengths 12, 4 and 8 give byte 0 bit 0, byte 1 bit 4 and byte
    // 2 bit 0: items follow one another without padding to a byte boundary.
    long long bits = 0;
    for (int r = 1; r < grid.RowCount(); ++r) {
        // A disabled row or one without a length takes up no bits, and its old position texts stay
        // in place.
        if (grid.cell(C::PD_Length, r).empty() || !grid.flag(C::PD_Enable, r)) continue;
        grid.set(C::PD_Position, r, std::to_string(bits / 8));
        grid.set(C::PD_StartBit, r, std::to_string(bits % 8));
        bits += Str_To_Int(grid.cell(C::PD_Length, r), 0);
    }
}

void IOLinkSlaveEditor::Compile_Input_Pos_Bit() { Compile_Pos_Bit(ACG_ProcessData_In()); }
void IOLinkSlaveEditor::Compile_Output_Pos_Bit() { Compile_Pos_Bit(ACG_ProcessData_Out()); }

void IOLinkSlaveEditor::Cell_Edited(int g, int col, int row) {
    if (g != PD_In && g != PD_Out) return;
    CellTable& t = grids[static_cast<size_t>(g)].table;
    // Switching a row on or off moves the items after it, so the positions are computed again.
    if (col == PD_Enable) Compile_Pos_Bit(t);
    if (col != PD_Length) return;
    Compile_Pos_Bit(t);
    // A new length also fills the blank cells beside it; texts already entered are kept. 1000 is
    // the lowest unit code that check_pd_list accepts.
    if (t.cell(PD_Gradient, row).empty()) t.set(PD_Gradient, row, "1");
    if (t.cell(PD_Offset, row).empty()) t.set(PD_Offset, row, "0");
    if (t.cell(PD_UnitCode, row).empty()) t.set(PD_UnitCode, row, "1000");
}

void IOLinkSlaveEditor::After_Delete(int g) {
    // The rows after a deleted one move up, so their positions must be recomputed. The variables
    // grid has no computed positions.
    if (g == PD_In || g == PD_Out) Compile_Pos_Bit(grids[static_cast<size_t>(g)].table);
}

// ---- checks -----------------------------------------------------------------------------

bool IOLinkSlaveEditor::check_pd_list(const CellTable& t, const PdTexts& m, char sep, int& bits) const {
    const std::string& prefix = T(Text_Row_Prefix);
    // Reset here and summed over the enabled rows; the total is complete when the function returns
    // true.
    bits = 0;
    int items = 0;
    for (int r = 1; r < t.RowCount(); ++r) {
        // The first blank length ends the list: rows below it are not checked and do not count.
        if (Trim(t.cell(PD_Length, r)).empty()) break;
        // A disabled row may hold incomplete data; it is neither checked nor added to the totals.
        if (!t.flag(PD_Enable, r)) continue;
        if (Trim(t.cell(PD_Name, r)).empty()) return row_error(prefix, r, T(m.name));
        // Two tests with separate messages: a length that is no number from 1 to 256, then one
        // that is valid as such but wider than an IODD item may be.
        if (!int_in(t.cell(PD_Length, r), 1, 256)) return row_error(prefix, r, T(m.length));
        int length = Str_To_Int(t.cell(PD_Length, r), -1);
        if (length > IODD_Max_Item_Bits) return row_error(prefix, r, T(m.width));
        GradientCheck gradient = check_gradient(t.cell(PD_Gradient, r), sep, length);
        if (gradient == GradientCheck::NotANumber) return row_error(prefix, r, T(m.gradient));
        if (gradient == GradientCheck::NotDecimal) return row_error(prefix, r, T(m.decimal));
        if (!is_whole(t.cell(PD_Offset, r))) return row_error(prefix, r, T(m.offset));
        if (!int_in(t.cell(PD_UnitCode, r), 1000, 65535)) return row_error(prefix, r, T(m.unit));
        if (!texts_printable(t.cell(PD_Name, r), t.cell(PD_Description, r))) return row_error(prefix, r, T(m.printable));
        bits += length;
        ++items;
    }
    // The totals are tested after the loop, so an error in a row is reported before one of the
    // list as a whole.
    if (bits > IODD_Max_PD_Bits) return fail(T(m.total));
    if (items > IODD_Max_PD_Items) return fail(T(m.count));
    return true;
}

// Checks one variable row and stops at the first error. With positions given, the place of the
// variable in the read and write areas is checked as well; without them that block is skipped.
bool IOLinkSlaveEditor::check_var_row(int r, char sep, const std::optional<Var_Positions>& positions) const {
    const CellTable& t = grids[Var].table;
    const std::string& prefix = T(Text_Row_Prefix);
    if (Trim(t.cell(V_Name, r)).empty()) return row_error(prefix, r, T(1795));
    if (Get_Var_Access(t.cell(V_Access, r)).empty()) return row_error(prefix, r, T(1796));
    if (!int_in(t.cell(V_Length, r), 1, 256)) return row_error(prefix, r, T(1797));
    int length = Str_To_Int(t.cell(V_Length, r), -1);
    if (length > IODD_Max_Item_Bits) return row_error(prefix, r, T(1824));
    GradientCheck gradient = check_gradient(t.cell(V_Gradient, r), sep, length);
    if (gradient == GradientCheck::NotANumber) return row_error(prefix, r, T(1798));
    if (gradient == GradientCheck::NotDecimal) return row_error(prefix, r, T(1825));
    if (!is_whole(t.cell(V_Offset, r))) return row_error(prefix, r, T(1799));
    if (!int_in(t.cell(V_UnitCode, r), 1000, 65535)) return row_error(prefix, r, T(1811));
    if (!is_whole(t.cell(V_DefaultValue, r))) return row_error(prefix, r, T(1800));
    // Needs the length checked above, since the largest default depends on it.
    if (!default_fits(Str_To_Int(t.cell(V_DefaultValue, r), -1), length)) return row_error(prefix, r, T(1826));
    if (positions) {
        const int inBytes = positions->inBytes, outBytes = positions->outBytes;
        // Variables must start behind the process data: with 2 input bytes the read position may
        // be 2 to 1399. The same rule holds for writing, with the output bytes.
        if (!int_in(t.cell(V_PositionRead, r), inBytes, Max_Byte_Read - 1))
            return fail(Format_Numbers(T(1801), {r, inBytes, Max_Byte_Read - 1}));
        if (Trim(t.cell(V_StartBitRead, r)).empty()) return row_error(prefix, r, T(1802));
        if (!int_in(t.cell(V_PositionWrite, r), outBytes, Max_Byte_Write - 1))
            return fail(Format_Numbers(T(1803), {r, outBytes, Max_Byte_Write - 1}));
        if (Trim(t.cell(V_StartBitWrite, r)).empty()) return row_error(prefix, r, T(1804));
    }
    if (!texts_printable(t.cell(V_Name, r), t.cell(V_Description, r))) return row_error(prefix, r, T(1827));
    return true;
}

bool IOLinkSlaveEditor::check_variables(char sep, const std::optional<Var_Positions>& positions) const {
    const CellTable& t = grids[Var].table;
    std::set<int> indices;
    for (int r = 1; r < t.RowCount(); ++r) {
        if (Trim(t.cell(V_Index, r)).empty()) break;
        if (!t.flag(V_Enable, r)) continue;
        if (!int_in(t.cell(V_Index, r), 60, 65535)) return row_error(T(Text_Row_Prefix), r, T(1794));
        // insert reports false for an index already in the set, so the later of two enabled rows
        // with the same number gets the error. Disabled rows return to the loop earlier and may
        // repeat an index.
        if (!indices.insert(Str_To_Int(t.cell(V_Index, r), -1)).second)
            return row_error(T(Text_Row_Prefix), r, T(1823));
        if (!check_var_row(r, sep, positions)) return false;
    }
    return true;
}

bool IOLinkSlaveEditor::check_pd_lists(char sep, int& inBits, int& outBits) const {
    static const PdTexts in{1786, 1787, 1788, 1789, 1809, 1813, 1814, 1815, 1816, 1817};
    static const PdTexts out{1790, 1791, 1792, 1793, 1810, 1818, 1819, 1820, 1821, 1822};
    // The output list is checked after the input list has passed; if the input list fails, outBits
    // keeps the caller's value.
    return check_pd_list(grids[PD_In].table, in, sep, inBits) && check_pd_list(grids[PD_Out].table, out, sep, outBits);
}

// The full check. The process data must come first, because its bit totals set the lowest position
// the variables may use.
bool IOLinkSlaveEditor::Controllo_dati() {
    const char sep = separator();
    int inBits = 0, outBits = 0;
    if (!check_pd_lists(sep, inBits, outBits)) return false;
    // Rounds bits up to whole bytes: 0 gives 0, 8 gives 1, 9 gives 2 and 12 gives 2.
    return check_variables(sep, Var_Positions{(inBits + 7) / 8, (outBits + 7) / 8});
}

bool IOLinkSlaveEditor::Check_IODD_Values() const {
    const char sep = separator();
    int inBits = 0, outBits = 0;
    // nullopt leaves out the position tests, so the result does not depend on the read and write
    // positions of the variables.
    return check_pd_lists(sep, inBits, outBits) && check_variables(sep, std::nullopt);
}

// ---- file -------------------------------------------------------------------------------

const FileLayout* IOLinkSlaveEditor::Layout() const {
    // Static, so the returned pointer stays valid. For each grid it names the element path, the
    // key column and the attribute bindings.
    static const FileLayout layout{Root_Name,
                                   Version_Comment,
                                   {{{"Variables"}, Var, V_Index, var_bindings()},
                                    {{"Process_Data", "Process_Data_Input"}, PD_In, PD_Length, pd_bindings()},
                                    {{"Process_Data", "Process_Data_Output"}, PD_Out, PD_Length, pd_bindings()}}};
    return &layout;
}

// An access text other than the three of the list is shown empty, also in the rows read before
// a load failed.
void IOLinkSlaveEditor::Load() {
    CellTable& t = ACG_Variable();
    // Holds the grid by reference, so one filter serves the normal path and the failed one.
    auto filter = [&t] {
        // Only the cells that change are written, so the rows the file left blank take no memory.
        for (int r = 1; r < t.RowCount(); ++r)
            if (!t.cell(V_Access, r).empty() && Get_Var_Access(t.cell(V_Access, r)).empty()) t.set(V_Access, r, "");
    };
    try {
        RuleEditor::Load();
    } catch (...) {
        filter();
        // The bare throw passes on the original exception with its type, so callers see the load
        // error unchanged.
        throw;
    }
    filter();
}

TVK_HEADLESS_CHECK(TFIOLinkSlave, headless::Check_Editor<IOLinkSlaveEditor>);

}  // namespace tvk
