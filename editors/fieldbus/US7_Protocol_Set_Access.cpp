/*
 * Implements an editor for S7 read and write rules, driven by two constant tables: one describes
 * the columns, the other the checks of a rule. The constructor turns the column table into two
 * grids and two XML sections, and Set_Lang labels the grids from the same columns. Set_Bounds
 * fixes the array sizes, which fill the Position lists and limit the positions accepted later.
 * Controllo_dati walks the enabled rules of both grids and passes each to check_rule, stopping at
 * the first error. The rules of both grids draw on one limited table of connections.
 */
#include "editors/fieldbus/US7_Protocol_Set_Access.h"

#include "shell/Converters.h"
#include "shell/Headless.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

namespace tvk {

namespace {

// The texts of a column in one of the two tables; header -1: the table has no such column.
struct S7Texts {
    int header = -1;
    // Stays -1 for the first column, whose entries give a header number and nothing more.
    int hint = -1;
};

// One column of the S7 tables, as both tables have it (the write table adds On Change and On CMD).
struct S7Column {
    // Null for the first column, which has no XML attribute behind it. Elsewhere it is also the
    // name by which Col and S7_Checks find the column, so renaming it means changing those uses
    // too.
    const char* attr;
    CellKind kind = CellKind::Text;
    ItemList items = nullptr;
    int width;
    std::uint32_t color;
    S7Texts read, write;
    // Mnemonic alone sets this: 78 instead of 204 frees 126, exactly the 70 and 56 taken by
    // OnChange and OnCMD, so both tables come to 1407.
    int writeWidth = 0;   // 0: as in the read table
};

constexpr std::uint32_t Peer_Color = 0xE0FAFE, Timing_Color = 0xA8FFA8, Array_Color = 0xFCD6F4,
                        Swap_Color = 0xFFFFA8;

// Built once, on the first call. The item lists are declared ahead of the columns because the
// column initializer uses them.
const std::vector<S7Column>& s7_columns() {
    static const ItemList plc_types = Make_Items({"Logo0BA8", "S7200", "S7300", "S7400", "S71200", "S71500"});
    static const ItemList data_types = Make_Items({"Bit", "Byte", "Char", "Word", "Int", "DWord", "DInt", "Real"});
    static const ItemList identifiers = Make_Items({"OB", "DB", "SDB", "FC", "SFC", "FB", "SFB"});
    static const ItemList areas = Make_Items(
        {"Direct peripheral access (P)", "Inputs (I)", "Output (Q)", "Flags (M) (Merker)"});
    // PLC_Address must stay at index 2, since the constructor passes that number as the key
    // column. Position has no items here because its choices depend on the array size; Set_Bounds
    // supplies them.
    static const std::vector<S7Column> cols = {
        {.attr = nullptr, .width = 40, .color = 0, .read = {4916}, .write = {4929}},
        {.attr = "Enable", .kind = CellKind::Check, .width = 50, .color = 0xFFD8B0, .read = {4917, 4944}, .write = {4930, 4956}},
        {.attr = "PLC_Address", .width = 100, .color = Peer_Color, .read = {4918, 4945}, .write = {4931, 4957}},
        {.attr = "PLC_Port", .width = 60, .color = Peer_Color, .read = {4919, 4946}, .write = {4932, 4958}},
        {.attr = "PLC_Type", .kind = CellKind::Combo, .items = plc_types, .width = 80, .color = Peer_Color,
         .read = {4920, 4947}, .write = {4933, 4959}},
        {.attr = "Rack", .width = 45, .color = Peer_Color, .read = {5013, 5017}, .write = {5015, 5019}},
        {.attr = "Slot", .width = 45, .color = Peer_Color, .read = {5014, 5018}, .write = {5016, 5020}},
        {.attr = "Data_Type", .kind = CellKind::Combo, .items = data_types, .width = 70, .color = Peer_Color,
         .read = {4921, 4948}, .write = {4934, 4960}},
        {.attr = "Data_Identifier", .kind = CellKind::Combo, .items = identifiers, .width = 90, .color = Peer_Color,
         .read = {4922, 4949}, .write = {4935, 4961}},
        {.attr = "DB_Number", .width = 80, .color = Peer_Color, .read = {4989, 4997}, .write = {4993, 5001}},
        {.attr = "PLC_Area", .kind = CellKind::Combo, .items = areas, .width = 115, .color = Peer_Color,
         .read = {4990, 4998}, .write = {4994, 5002}},
        {.attr = "PLC_Add", .width = 60, .color = Peer_Color, .read = {4991, 4999}, .write = {4995, 5003}},
        {.attr = "PLC_Bit", .kind = CellKind::Combo, .items = Bit_Items(), .width = 60, .color = Peer_Color,
         .read = {4992, 5000}, .write = {4996, 5004}},
        {.attr = "PollTime", .width = 64, .color = Timing_Color, .read = {4923, 4950}, .write = {4936, 4962}},
        {.attr = "OnChange", .kind = CellKind::Check, .width = 70, .color = Timing_Color, .write = {4937, 4963}},
        {.attr = "OnCMD", .kind = CellKind::Check, .width = 56, .color = Timing_Color, .write = {4938, 4964}},
        {.attr = "Position", .kind = CellKind::Combo, .width = 60, .color = Array_Color, .read = {4924, 4951},
         .write = {4939, 4965}},
        {.attr = "Bit", .kind = CellKind::Combo, .items = Bit_Items(), .width = 64, .color = Array_Color,
         .read = {4925, 4952}, .write = {4940, 4966}},
        {.attr = "Swap", .kind = CellKind::Check, .width = 40, .color = Swap_Color, .read = {4926, 4953}, .write = {4941, 4967}},
        {.attr = "SwapWord", .kind = CellKind::Check, .width = 80, .color = Swap_Color, .read = {4927, 4954},
         .write = {4942, 4968}},
        {.attr = "Mnemonic", .width = 204, .color = 0xFFFFFF, .read = {4928, 4955}, .write = {4943, 4969}, .writeWidth = 78},
    };
    return cols;
}

// The columns of one table; every attribute of a row may be absent and then gives an empty cell.
RuleColumns table_columns(bool write) {
    RuleColumns v;
    for (const S7Column& c : s7_columns()) {
        const S7Texts& t = write ? c.write : c.read;
        // OnChange and OnCMD give no read texts, so the read table drops them and later columns
        // move up: Position is column 14 there and 16 in the write table. Code must therefore look
        // columns up by attribute and table, not by a fixed number.
        if (t.header < 0) continue;
        RuleColumn r{.header = t.header, .hint = t.hint, .width = write && c.writeWidth ? c.writeWidth : c.width,
                     .attr = c.attr, .kind = c.kind, .items = c.items, .color = c.color};
        if (c.attr) r.def = "";
        v.push_back(std::move(r));
    }
    return v;
}

// The checks of an enabled rule, in order, with the read and the write message. A Listed cell
// holds one of its column's drop-down items (trimmed, in any case); the message is the one of an
// empty cell when it is empty, else that its text is not one of the list's items.
struct S7Check {
    enum Kind { Address, Range, Connection, Listed, PollTime, Position } kind;
    const char* attr;
    int readMsg, writeMsg;
    // Read for Range checks alone; PollTime and Position work out their limits in check_rule, and
    // the remaining kinds need none.
    int lo = 0, hi = 0;
};

// The order carries meaning. Address comes before Connection because it fills in the bytes that
// Connection looks up, and the port range is tested before the port is converted. Data_Type comes
// before Position, so the size is taken from a listed type. The first failing entry decides which
// message appears.
const S7Check S7_Checks[] = {
    {.kind = S7Check::Address, .attr = "PLC_Address", .readMsg = 4971, .writeMsg = 4979},
    {.kind = S7Check::Range, .attr = "PLC_Port", .readMsg = 4972, .writeMsg = 4980, .lo = 0, .hi = 65535},
    {.kind = S7Check::Connection, .attr = "PLC_Port", .readMsg = 4987, .writeMsg = 4988},
    {.kind = S7Check::Listed, .attr = "PLC_Type", .readMsg = 4973, .writeMsg = 4981},
    {.kind = S7Check::Range, .attr = "Rack", .readMsg = 5021, .writeMsg = 5023, .lo = 0, .hi = 3},
    {.kind = S7Check::Range, .attr = "Slot", .readMsg = 5022, .writeMsg = 5024, .lo = 0, .hi = 31},
    {.kind = S7Check::Listed, .attr = "Data_Type", .readMsg = 4974, .writeMsg = 4982},
    {.kind = S7Check::Listed, .attr = "Data_Identifier", .readMsg = 4975, .writeMsg = 4983},
    {.kind = S7Check::Range, .attr = "DB_Number", .readMsg = 5005, .writeMsg = 5009, .lo = 0, .hi = 65535},
    {.kind = S7Check::Listed, .attr = "PLC_Area", .readMsg = 5006, .writeMsg = 5010},
    {.kind = S7Check::Range, .attr = "PLC_Add", .readMsg = 5007, .writeMsg = 5011, .lo = 0, .hi = 65535},
    {.kind = S7Check::Listed, .attr = "PLC_Bit", .readMsg = 5008, .writeMsg = 5012},
    {.kind = S7Check::PollTime, .attr = "PollTime", .readMsg = 4976, .writeMsg = 4984},
    {.kind = S7Check::Position, .attr = "Position", .readMsg = 4977, .writeMsg = 4985},
    {.kind = S7Check::Listed, .attr = "Bit", .readMsg = 4978, .writeMsg = 4986},
};

constexpr int Text_Caption = 4900, Text_Prefix = 4970, Text_Delete = 5025;
constexpr int Text_Not_Listed_Read = 5026, Text_Not_Listed_Write = 5027, Text_Not_Listed = 5028;
constexpr int Time_Max = 100000000;

}  // namespace

// Gives the number of bytes a value occupies, ignoring case and surrounding spaces: Int takes 2,
// Real takes 4. The fallback of 1 covers Bit, Byte and Char, but also an empty or unknown text, so
// the type must be checked first if that matters.
int S7_Data_Size(const std::string& Data_Type) {
    const std::string t = Upper(Trim(Data_Type));
    if (t == "WORD" || t == "INT") return 2;
    if (t == "DWORD" || t == "DINT" || t == "REAL") return 4;
    return 1;
}

S7_Protocol_Set_Access::S7_Protocol_Set_Access() {
    clientWidth = 1350;
    clientHeight = 337;
    layout_.root = "S7_Protocol";
    layout_.comment = "SW_VERSION = 1.000";
    // The names are picked by the loop index, which also stands for Read and Write, so 0 must
    // remain the read table and 1 the write table.
    const char* const names[2] = {"ACG_S7_Read", "ACG_S7_Write"};
    const char* const sections[2] = {"S7_Protocol_Read", "S7_Protocol_Write"};
    for (int g = 0; g < 2; ++g) {
        // Kept in a member because the grid, the XML bindings, the language texts and the error
        // messages all use the same column list.
        columns_[g] = table_columns(g == Write);
        // The rule list ends at the first blank PLC Address.
        grids.push_back(Make_Rule_Grid(names[g], Rules, columns_[g], 2, Text_Delete));
        SectionLayout s;
        s.path = {sections[g]};
        s.grid = g;
        // Must be the same column as the 2 given to Make_Rule_Grid above, so that the file section
        // and the grid agree on which cell identifies a rule.
        s.keyCol = 2;
        s.attrs = Column_Bindings(columns_[g]);
        s.required = true;
        layout_.sections.push_back(std::move(s));
    }
}

std::filesystem::path S7_Protocol_Set_Access::File() const { return File_S7_Protocol; }

void S7_Protocol_Set_Access::Set_Lang() {
    const int b = Text_Caption;
    set_block_texts(b);
    for (int g = 0; g < 2; ++g) {
        set_headers(g, Header_Texts(columns_[g]), Hint_Texts(columns_[g]));
        // The tab captions are found by offset from the first text number: 4914 for reading and
        // 4915 for writing.
        grids[static_cast<size_t>(g)].tabCaption = T(b + 14 + g);
    }
}

void S7_Protocol_Set_Access::Show() {
    // Set before the base call, so the editor opens on the read table whichever one was active
    // earlier.
    active = Read;
    RuleEditor::Show();
}

// Sizes and lists are set together because they must agree: 1500 bytes give positions 0 to 1499.
// The list offers that full range whatever the data type; check_rule lowers the limit for values
// longer than one byte.
void S7_Protocol_Set_Access::Set_Bounds() {
    NByte_IN = 1500;
    NByte_OUT = 1500;
    grids[Read].table.column(Col(Read, "Position")).items = Position_Range_Items(0, NByte_IN - 1);
    grids[Write].table.column(Col(Write, "Position")).items = Position_Range_Items(0, NByte_OUT - 1);
}

// Finds the connection for an address and port, or claims the first free entry, where free means
// that all five fields are -1. Entries fill from the front and are not released during a check, so
// reaching a free one proves there was no earlier match. Two rules with the same address and port
// share index 0, and another port then takes index 1. The result is -1 when the table is full and
// nothing matches.
int S7_Protocol_Set_Access::Check_IP_Port(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4, int p) {
    const TIPPort wanted{b1, b2, b3, b4, p};
    for (size_t i = 0; i < array_ip_Port.size(); ++i) {
        TIPPort& e = array_ip_Port[i];
        const bool same = e.IP1 == wanted.IP1 && e.IP2 == wanted.IP2 && e.IP3 == wanted.IP3 && e.IP4 == wanted.IP4 &&
                          e.Port == wanted.Port;
        const bool free = e.IP1 == -1 && e.IP2 == -1 && e.IP3 == -1 && e.IP4 == -1 && e.Port == -1;
        if (free) e = wanted;
        if (same || free) return static_cast<int>(i);
    }
    return -1;
}

bool S7_Protocol_Set_Access::Controllo_dati() {
    // The connection table is shared by both tables.
    array_ip_Port.assign(Max_Connections, TIPPort{});
    for (int g = 0; g < 2; ++g) {
        const GridDef& grid = grids[static_cast<size_t>(g)];
        for (int r = 1; r < grid.table.RowCount(); ++r) {
            // Tested before the enable box, so a blank address ends the list even on a disabled
            // row, and the rows below it are not checked.
            if (key_ends_list(grid.table, grid.keyCol, r)) break;
            // Disabled rules may hold incomplete data, and they claim no connection.
            if (!grid.table.is_checked(grid.enableCol, r)) continue;
            if (!check_rule(g, r)) return false;
        }
    }
    return true;
}

bool S7_Protocol_Set_Access::check_rule(int g, int r) {
    const CellTable& t = grids[static_cast<size_t>(g)].table;
    const bool write = g == Write;
    const int nbyte = write ? NByte_OUT : NByte_IN;
    // Filled by the Address check and read by the Connection check later in the same loop; the
    // array belongs to one rule and starts afresh for the next.
    std::uint8_t b[4] = {0, 0, 0, 0};
    for (const S7Check& c : S7_Checks) {
        const int col = Col(g, c.attr);
        const std::string& cell = t.cell(col, r);
        const int msg = write ? c.writeMsg : c.readMsg;
        // Reports the message with the row number and passes on the result of row_error as the
        // verdict. The optional bound is appended to the text, which the Position check uses to
        // show the largest allowed value.
        auto bad = [&](const std::string& bound = std::string()) { return row_error(T(Text_Prefix), r, T(msg) + bound); };
        switch (c.kind) {
        case S7Check::Address:
            // A true result from this call means the address could not be converted, the opposite
            // sense of the other tests here.
            if (Err_IP_To_Bytes(cell, b[0], b[1], b[2], b[3])) return bad();
            break;
        case S7Check::Range:
            if (!Cell_In_Range(t, col, r, c.lo, c.hi)) return bad();
            break;
        case S7Check::Connection:
            // Fails when the rule needs a new connection and no entry is left. The row itself may
            // be fine: it is the number of different address and port pairs across both tables
            // that is too large.
            if (Check_IP_Port(b[0], b[1], b[2], b[3], Str_To_Int(cell, -1)) == -1) return bad();
            break;
        case S7Check::Listed:
            // A value read from a file is one of its column's items, as a picked one is.
            if (Cell_Is_Item(t, col, r)) break;
            if (Trim(cell).empty()) return bad();
            // The message is joined from an opening text for the table, the header of the column
            // and a closing text, so a single set of texts serves all the Listed columns.
            return row_error(T(Text_Prefix), r,
                             T(write ? Text_Not_Listed_Write : Text_Not_Listed_Read) +
                                 T(Header_Texts(columns_[g]).at(static_cast<size_t>(col))) + T(Text_Not_Listed));
        case S7Check::PollTime:
            // A write rule may have a poll time of 0, while a read rule needs at least 1; both
            // share the upper limit.
            if (!Cell_In_Range(t, col, r, write ? 0 : 1, Time_Max)) return bad();
            break;
        case S7Check::Position: {
            // The whole value lies inside the array: the last position that fits depends on its size.
            const int last = nbyte - S7_Data_Size(t.cell(Col(g, "Data_Type"), r));
            if (!Cell_In_Range(t, col, r, 0, last)) return bad(std::to_string(last));
            break;
        }
        }
    }
    return true;
}

TVK_HEADLESS_CHECK(TFS7_Protocol_Set_Access, headless::Check_Editor<S7_Protocol_Set_Access>);

}  // namespace tvk
