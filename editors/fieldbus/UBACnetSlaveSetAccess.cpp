/*
 * Edits two tables of BACnet objects, one for reading and one for writing, that are stored as two
 * sections of one file. Read_Rules and Write_Rules drive both: they supply the type drop-downs and
 * the limits that check_row tests, and Write_Rules also gives the length filled in after a type is
 * chosen. Reset sizes the tables from the general parameters and Set_Bounds fixes the byte range,
 * so both must have run before Controllo_dati can judge the data. Controllo_dati then walks the
 * tables through check_table and check_row and stops at the first error.
 */
#include "editors/fieldbus/UBACnetSlaveSetAccess.h"

#include "core/ParGenKeys.h"
#include "shell/Headless.h"
#include "shell/ULanguage.h"
#include "shell/UComon.h"

#include <cstdint>

namespace tvk {

namespace {

// Set_Lang reaches texts 2400 to 2407 by adding 0 to 7 to this number, so those eight must stay
// consecutive.
constexpr int Text_Caption = 2400;
constexpr int Text_Read_Tab = 2408;
constexpr int Text_Write_Tab = 2409;
constexpr int Text_Copy_Hint = 2414;
constexpr int Text_Paste_Hint = 2415;
// First of eight consecutive header texts, one per column: 2416 to 2423 here and 2424 to 2431 for
// the write table.
constexpr int Text_Read_Headers = 2416;
constexpr int Text_Write_Headers = 2424;
constexpr int Text_Error_Row = 2432;
constexpr int Text_Too_Many_Objects = 2459;
constexpr int Text_Delete_Question = 2460;

// The messages of one table that do not depend on the data type.
struct Table_Messages {
    // Shown when the engineering unit is not a number from 0 to 65535.
    int engUnit;
    int position;      // followed by the last position
    // Shown when a value starts inside the byte range but its last byte falls beyond it.
    int tooManyBytes;
};
constexpr Table_Messages Read_Messages{.engUnit = 2433, .position = 2434, .tooManyBytes = 2446};
constexpr Table_Messages Write_Messages{.engUnit = 2447, .position = 2448, .tooManyBytes = 2458};

// The order here is the order of the drop-down. The message belongs to the bit check for a binary
// type and to the length check for the others, which is why binary entries give no length limits.
const std::vector<BACnet_Type_Rule> Read_Rules = {
    {.type = "Analog Input", .minLength = 1, .maxLength = 4, .message = 2435},
    {.type = "Analog Value", .minLength = 1, .maxLength = 4, .message = 2438},
    {.type = "Binary Input", .binary = true, .message = 2445},
    {.type = "Binary Value", .binary = true, .message = 2445},
    {.type = "Positive Integer Value", .minLength = 1, .maxLength = 4, .message = 2436},
    {.type = "Large Analog Value", .minLength = 1, .maxLength = 8, .message = 2437},
    // The device reads at most four bytes for an integer, as in the write table.
    {.type = "Integer Value", .minLength = 1, .maxLength = 4, .message = 2461},
    {.type = "Multi State Input", .minLength = 1, .maxLength = 4, .message = 2439},
    {.type = "Multi State Value", .minLength = 1, .maxLength = 4, .message = 2440},
    {.type = "Life Safety Point", .minLength = 1, .maxLength = 2, .message = 2441},
    {.type = "Life Safety Zone", .minLength = 1, .maxLength = 2, .message = 2442},
    {.type = "Access Door", .minLength = 1, .maxLength = 1, .message = 2443},
    {.type = "Accumulator", .minLength = 1, .maxLength = 4, .message = 2444},
};

// Only these entries carry lengthDefault, the text Cell_Edited puts into the Length cell. Each
// default equals the type's maxLength, or 1 for a binary type, so it passes the length check.
const std::vector<BACnet_Type_Rule> Write_Rules = {
    {.type = "Analog Out", .minLength = 1, .maxLength = 4, .message = 2449, .lengthDefault = "4"},
    {.type = "Analog Value", .minLength = 1, .maxLength = 4, .message = 2450, .lengthDefault = "4"},
    {.type = "Binary Out", .binary = true, .message = 2457, .lengthDefault = "1"},
    {.type = "Binary Value", .binary = true, .message = 2457, .lengthDefault = "1"},
    {.type = "Positive Integer Value", .minLength = 1, .maxLength = 4, .message = 2451, .lengthDefault = "4"},
    {.type = "Large Analog Value", .minLength = 1, .maxLength = 8, .message = 2452, .lengthDefault = "8"},
    {.type = "Integer Value", .minLength = 1, .maxLength = 4, .message = 2453, .lengthDefault = "4"},
    {.type = "Multi State Output", .minLength = 1, .maxLength = 4, .message = 2454, .lengthDefault = "4"},
    {.type = "Multi State Value", .minLength = 1, .maxLength = 4, .message = 2455, .lengthDefault = "4"},
    {.type = "Access Door", .minLength = 1, .maxLength = 1, .message = 2456, .lengthDefault = "1"},
};

const std::vector<BACnet_Type_Rule>& rules(bool read) { return read ? Read_Rules : Write_Rules; }

std::vector<std::string> type_names(bool read) {
    std::vector<std::string> names;
    for (const auto& r : rules(read)) names.push_back(r.type);
    return names;
}

// Row 0 holds the headers, hence the one extra row. The Position column gets no items here because
// Set_Bounds fills them from the byte range.
CellTable object_table(bool read) {
    std::vector<ColumnSpec> cols(8);
    cols[BS_Col_N] = {.width = 40};
    cols[BS_Col_Data_Type] = {.kind = CellKind::Combo, .items = Make_Items(type_names(read)), .width = 150};
    cols[BS_Col_Eng_Unit] = {.width = 100};
    cols[BS_Col_Position] = {.kind = CellKind::Combo, .width = 64};
    cols[BS_Col_Bit] = {.kind = CellKind::Combo, .items = Position_Range_Items(0, 7), .width = 64};
    cols[BS_Col_Length] = {.width = 64};
    cols[BS_Col_Swap] = {.kind = CellKind::Check, .width = 40, .hidden = true};
    cols[BS_Col_Mnemonic] = {.width = 250};
    return CellTable(BACnetSlaveSetAccess::Max_Objects + 1, std::move(cols));
}

GridDef object_grid(const char* name, bool read) {
    GridDef g;
    g.name = name;
    g.table = object_table(read);
    // These tables have no enable column; a row counts as soon as its data type is filled in.
    g.enableCol = -1;
    g.keyCol = BS_Col_Data_Type;
    g.deleteTextIndex = Text_Delete_Question;
    return g;
}

// Swap is the one attribute not bound through required(): its column is hidden, and it carries "N"
// as its default.
SectionLayout object_section(const char* name, int grid) {
    auto required = [](int col, const char* attr) { return AttrBinding{col, attr, false, std::nullopt}; };
    return {.path = {name},
            .grid = grid,
            .keyCol = BS_Col_Data_Type,
            .attrs = {required(BS_Col_Data_Type, "Data_Type"), required(BS_Col_Eng_Unit, "Eng_Unit"),
                      required(BS_Col_Position, "Position"), required(BS_Col_Bit, "Bit"),
                      required(BS_Col_Length, "Length"), AttrBinding{BS_Col_Swap, "Swap", true, "N"},
                      required(BS_Col_Mnemonic, "Mnemonic")},
            .required = true};
}

}  // namespace

// Compares the name exactly, including case, unlike Cell_Edited. The result points into the
// constant rule table, so the caller must not free it; it is null for an unknown type.
const BACnet_Type_Rule* BACnet_Slave_Rule(bool read, const std::string& type) {
    for (const auto& r : rules(read))
        if (type == r.type) return &r;
    return nullptr;
}

// Both lists are built on the first call and kept, so the returned reference stays valid.
const std::vector<std::string>& BACnet_Slave_Types(bool read) {
    static const std::vector<std::string> readTypes = type_names(true), writeTypes = type_names(false);
    return read ? readTypes : writeTypes;
}

BACnetSlaveSetAccess::BACnetSlaveSetAccess() {
    // The read grid must be added first, because Read and Write serve as indexes into grids.
    grids.push_back(object_grid("ACG_BACnet_in_Read", true));
    grids.push_back(object_grid("ACG_BACnet_in_Write", false));
    clientWidth = 764;
    clientHeight = 337;
    layout_ = {.root = "BACnet_to_Modbus",
               .comment = "SW_VERSION = 1.000",
               .sections = {object_section("BACnet_in_Read", Read), object_section("BACnet_in_Write", Write)}};
}

std::filesystem::path BACnetSlaveSetAccess::File() const { return File_BACnet_Slave; }

void BACnetSlaveSetAccess::Set_Lang() {
    set_standard_texts(Text_Caption, Text_Caption + 1,
                       {Text_Caption + 2, Text_Caption + 3, Text_Caption + 4, Text_Caption + 5, Text_Caption + 6,
                        Text_Caption + 7},
                       {-1, -1, -1, -1, Text_Copy_Hint, Text_Paste_Hint});
    const int first[] = {Text_Read_Headers, Text_Write_Headers};
    for (int g : {Read, Write}) {
        std::vector<int> headers;
        for (int c = 0; c < 8; ++c) headers.push_back(first[g] + c);
        set_headers(g, headers, {});
    }
    grids[Read].tabCaption = T(Text_Read_Tab);
    grids[Write].tabCaption = T(Text_Write_Tab);
}

void BACnetSlaveSetAccess::Show() {
    // Each showing starts on the read table, whichever was active before.
    active = Read;
    RuleEditor::Show();
}

void BACnetSlaveSetAccess::Reset() {
    Desc_Lenght = Read_ParGen_Keys(File_ParGen).Long_Object_Names();
    // Long object names lower or raise the limit through the same flag that Controllo_dati uses.
    // Each table gets rows for the full limit although the limit applies to both together, so the
    // row count alone cannot enforce it.
    const int rows = (Desc_Lenght ? Max_Objects_Long_Names : Max_Objects) + 1;
    for (auto& g : grids) g.table.SetRowCount(rows);
    RuleEditor::Reset();
}

void BACnetSlaveSetAccess::Set_Bounds() {
    NByte_IN = 1500;
    NByte_OUT = 1500;
    // Positions count from 0, so 1500 bytes give the items 0 to 1499.
    ACG_BACnet_in_Read().column(BS_Col_Position).items = Position_Range_Items(0, NByte_IN - 1);
    ACG_BACnet_in_Write().column(BS_Col_Position).items = Position_Range_Items(0, NByte_OUT - 1);
}

// Choosing a type in the write table overwrites the row's length, even one already typed: "Large
// Analog Value" sets 8 and "Access Door" sets 1. Edits of the header row, other columns or the
// read table change nothing.
void BACnetSlaveSetAccess::Cell_Edited(int g, int col, int row) {
    if (g != Write || col != BS_Col_Data_Type || row < 1) return;
    CellTable& t = ACG_BACnet_in_Write();
    const std::string chosen = Upper(t.cell(col, row));
    for (const auto& r : Write_Rules)
        if (r.lengthDefault && chosen == Upper(r.type)) t.set(BS_Col_Length, row, r.lengthDefault);
}

bool BACnetSlaveSetAccess::Controllo_dati() {
    int total = 0;
    // The total runs on from the read table into the write table, and a failed read table keeps
    // the write table from being checked, so only one error is reported.
    if (!check_table(Read, total) || !check_table(Write, total)) return false;
    const int limit = Desc_Lenght ? Max_Objects_Long_Names : Max_Objects;
    if (total > limit) return fail(T(Text_Too_Many_Objects) + std::to_string(limit));
    return true;
}

bool BACnetSlaveSetAccess::check_table(int g, int& total) const {
    const CellTable& t = grids[static_cast<size_t>(g)].table;
    for (int r = 1; r < t.RowCount(); ++r) {
        // The first row with a blank data type ends the list; rows below it are neither counted
        // nor checked.
        if (Trim(t.cell(BS_Col_Data_Type, r)).empty()) break;
        ++total;
        if (!check_row(g, r)) return false;
    }
    return true;
}

bool BACnetSlaveSetAccess::check_row(int g, int row) const {
    const CellTable& t = grids[static_cast<size_t>(g)].table;
    const bool read = g == Read;
    const Table_Messages& msg = read ? Read_Messages : Write_Messages;
    const int bound = read ? NByte_IN : NByte_OUT;
    auto error = [&](const std::string& message) { return row_error(T(Text_Error_Row), row, message); };

    // The fallback of -1 lies outside the valid range, so text that is no number is rejected like
    // a wrong one. Position and bit use the same trick.
    const int unit = Str_To_Int(t.cell(BS_Col_Eng_Unit, row), -1);
    if (unit < 0 || unit > 65535) return error(T(msg.engUnit));
    const int p = Str_To_Int(t.cell(BS_Col_Position, row), -1);
    if (p < 0 || p > bound - 1) return error(T(msg.position) + std::to_string(bound - 1));

    // Index of the last byte the value occupies. A binary value stays within the byte at its
    // position, so this start value is already right for it.
    std::int64_t last = p;
    const BACnet_Type_Rule* rule = BACnet_Slave_Rule(read, t.cell(BS_Col_Data_Type, row));
    if (rule && rule->binary) {
        const int bit = Str_To_Int(t.cell(BS_Col_Bit, row), -1);
        if (bit < 0 || bit > 7) return error(T(rule->message));
    } else {
        const std::int64_t length = Str_To_Int64(t.cell(BS_Col_Length, row), 0);
        if (rule && (length < rule->minLength || length > rule->maxLength)) return error(T(rule->message));
        // With a bound of 1500, four bytes at position 1496 end at 1499 and fit, while four at
        // 1498 end at 1501 and are refused.
        last = p + length - 1;
    }
    if (last >= bound) return error(T(msg.tooManyBytes));
    return true;
}

TVK_HEADLESS_CHECK(TFBACnetSlaveSetAccess, headless::Check_Editor<BACnetSlaveSetAccess>);

}  // namespace tvk
