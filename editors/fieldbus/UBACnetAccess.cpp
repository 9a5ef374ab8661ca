/*
 * Edits the read and write rules of a BACnet master in two grids, checks them and fills new ones
 * from the objects of an EDE file. The vocabulary functions turn cell texts into codes and sizes,
 * and the row checks and the NumByte hints are built on their results. Column tables describe both
 * the grid and the saved attributes, so a column's place in them is its number everywhere.
 * Set_Bounds reads the network type, which decides what the key column means and whether it is
 * shown; checking, importing and finding free rows all depend on that choice.
 */
#include "editors/fieldbus/UBACnetAccess.h"

#include "core/ParGenKeys.h"
#include "editors/fieldbus/UImportEDEFile.h"
#include "platform/UiServices.h"
#include "shell/Converters.h"
#include "shell/Headless.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

#include <algorithm>
#include <cstdint>

namespace tvk {

// ---- Vocabulary ---------------------------------------------------------------------------

namespace {

// Object type codes of the editor.
enum ObjCode {
    // The editor's own numbering from 1 to 15, not the BACnet type numbers: Analog_Input is 4 here
    // and 0 in the protocol. Proprietary types have no code here; Check_Object_Type returns their
    // number itself, so one int carries both kinds.
    Accumulator = 1, Multi_State_Input, Multi_State_Output, Analog_Input, Analog_Output, Binary_Input,
    Binary_Output, Integer_Value, Large_Analog_Value, Positive_Integer_Value, Multi_State_Value, Analog_Value,
    Binary_Value, Life_Safety_Point, Life_Safety_Zone
};

bool is_proprietary_type(int code) {
    return code >= BACnet_First_Proprietary_Type && code <= BACnet_Last_Proprietary_Type;
}

// Brings cell text to the form used for comparing, so case and outer blanks don't matter. The
// constant side of a comparison must be upper case too.
std::string key_of(const std::string& s) { return Upper(Trim(s)); }

// A data type of the write grid with the largest NByte a write of it may declare.
struct DataType {
    const char* name;
    int maxBytes;
};

// The order here is also the order of the Data Type list. A maximum of 0, as for Null, lets a rule
// declare no length but 0.
const DataType Data_Types[] = {
    {"Null", 0},         {"Boolean", 1},        {"Unsigned Int", 4},      {"Signed Int", 4},
    {"Real", 4},         {"Double", 8},         {"Octet String", 255},    {"Character String", 255},
    {"Bit String", 120}, {"Enumerated", 4},     {"Date", 4},              {"Time", 4},
    {"Object ID", 4},
};

// The data type a written Present Value must declare, by object type code, and the size it gives.
struct PresentValueType {
    int code;
    const char* dataType;
    int bytes;
};

// Object types missing here have no prescribed data type: Check_Data_Type then accepts proprietary
// ones and refuses the others.
const PresentValueType Present_Value_Types[] = {
    {Multi_State_Output, "Unsigned Int", 4}, {Positive_Integer_Value, "Unsigned Int", 4},
    {Multi_State_Value, "Unsigned Int", 4},  {Integer_Value, "Signed Int", 4},
    {Analog_Output, "Real", 4},              {Analog_Value, "Real", 4},
    {Large_Analog_Value, "Double", 8},       {Binary_Output, "Enumerated", 1},
    {Binary_Value, "Enumerated", 1},
};

const PresentValueType* present_value_type(int code) {
    for (const auto& p : Present_Value_Types)
        if (p.code == code) return &p;
    return nullptr;
}

// What an object of an EDE file becomes, by its BACnet object type number.
struct EdeType {
    int number;
    const char* name;
    const char* dataType;
    int bytes;
};

// The names are written into the Object Type cell by the import and read back by
// Check_Object_Type, so they must match those in BACnet_Object_Types apart from case.
const EdeType Ede_Types[] = {
    {0, "Analog Input", "Real", 4},           {1, "Analog Output", "Real", 4},
    {2, "Analog Value", "Real", 4},           {3, "Binary Input", "Enumerated", 1},
    {4, "Binary Output", "Enumerated", 1},    {5, "Binary Value", "Enumerated", 1},
    {13, "Multi-State Input", "Unsigned Int", 4}, {14, "Multi-State Output", "Unsigned Int", 4},
    {19, "Multi-State Value", "Unsigned Int", 4}, {21, "Life Safety Point", "Enumerated", 2},
    {22, "Life Safety Zone", "Enumerated", 2},    {23, "Accumulator", "Unsigned Int", 4},
    {45, "Integer Value", "Signed Int", 4},   {46, "Large Analog Value", "Double", 8},
    {48, "Positive Integer Value", "Unsigned Int", 4},
};

const EdeType* ede_type(int number) {
    for (const auto& e : Ede_Types)
        if (e.number == number) return &e;
    return nullptr;
}

bool one_of(int v, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

}  // namespace

// Each entry holds the editor's code, the name, the BACnet type number and whether a write rule
// may use the type. The list is built at the first call and shared from then on.
const std::vector<BACnetObjectType>& BACnet_Object_Types() {
    static const std::vector<BACnetObjectType> types = {
        {Accumulator, "Accumulator", 23, false},
        {Multi_State_Input, "Multi-State Input", 13, false},
        {Multi_State_Output, "Multi-State Output", 14, true},
        {Analog_Input, "Analog Input", 0, false},
        {Analog_Output, "Analog Output", 1, true},
        {Binary_Input, "Binary Input", 3, false},
        {Binary_Output, "Binary Output", 4, true},
        {Integer_Value, "Integer Value", 45, true},
        {Large_Analog_Value, "Large Analog Value", 46, true},
        {Positive_Integer_Value, "Positive Integer Value", 48, true},
        {Multi_State_Value, "Multi-State Value", 19, true},
        {Analog_Value, "Analog Value", 2, true},
        {Binary_Value, "Binary Value", 5, true},
        {Life_Safety_Point, "Life Safety Point", 21, true},
        {Life_Safety_Zone, "Life Safety Zone", 22, true},
    };
    return types;
}

// The item texts double as keys: Check_Property compares them in upper case, so a text changed
// here must be changed there as well.
const std::vector<BACnetProperty>& BACnet_Properties() {
    static const std::vector<BACnetProperty> props = {
        {"Present Value (85)", 85}, {"Object Identifier (75)", 75}, {"Units (117)", 117},
        {"Scale (187)", 187},       {"PreScale (185)", 185},        {"Polarity (84)", 84},
        {"Event State (36)", 36},   {"Status Flags (111)", 111},    {"Object Type (79)", 79},
        {"Number of States (74)", 74},
    };
    return props;
}

// Returns the editor's code for a known name, the number itself for a proprietary type, or -1.
// "analog input" gives 4 in a read rule but -1 in a write rule, because the type is not writable
// and its name is no number either.
int Check_Object_Type(const std::string& str, int read_write) {
    const std::string s = key_of(str);
    for (const auto& t : BACnet_Object_Types()) {
        if (s != Upper(t.name)) continue;
        if (t.writable || read_write == 0) return t.code;
        break;  // an input-like type in a write rule
    }
    const int n = Str_To_Int(s, -1);
    return is_proprietary_type(n) ? n : -1;
}

// The result mixes sizes and markers: 1 to 5 is the property's length in bytes, 100 means Present
// Value, whose length depends on the object type, 200 a property given by number, and -1 a
// refusal. Obj_Type must be a result of Check_Object_Type.
int Check_Property(const std::string& str, int read_write, int Obj_Type) {
    const std::string s = key_of(str);
    if (s == "PRESENT VALUE (85)") return 100;
    // The named properties other than Present Value are for reading; in a write rule such a name
    // falls through to the number test and is refused there.
    if (read_write == 0) {
        if (s == "OBJECT IDENTIFIER (75)") return 4;
        if (s == "UNITS (117)")
            return one_of(Obj_Type, {Multi_State_Input, Multi_State_Output, Binary_Input, Binary_Output,
                                     Multi_State_Value, Binary_Value})
                       ? -1
                       : 4;
        // A name that doesn't suit the object type is not refused on the spot but falls through to
        // the number test, which gives -1 because the text is no number.
        if (s == "SCALE (187)" && Obj_Type == Accumulator) return 1;
        if (s == "PRESCALE (185)" && Obj_Type == Accumulator) return 5;
        if (s == "POLARITY (84)" && one_of(Obj_Type, {Binary_Input, Binary_Output, Binary_Value})) return 1;
        if (s == "EVENT STATE (36)") return 4;
        if (s == "STATUS FLAGS (111)") return 1;
        if (s == "OBJECT TYPE (79)") return 2;
        if (s == "NUMBER OF STATES (74)" && one_of(Obj_Type, {Multi_State_Input, Multi_State_Output, Multi_State_Value}))
            return 4;
    }
    const int n = Str_To_Int(s, -1);
    return n >= BACnet_First_Proprietary_Property && n <= BACnet_Max_Instance ? 200 : -1;
}

// Returns the size belonging to the data type or -1 when it doesn't fit the object. For properties
// other than Present Value no type is prescribed, and 1000 merely says "not refused". A
// proprietary object takes whatever type is given.
int Check_Data_Type(const std::string& str, int Obj_Type, int Property_val) {
    if (Property_val != 100) return 1000;
    const PresentValueType* p = present_value_type(Obj_Type);
    if (p && key_of(str) == Upper(p->dataType)) return p->bytes;
    return is_proprietary_type(Obj_Type) ? 1 : -1;
}

std::string Aspected_Data_Type_Value(int Obj_Type, int Property_val) {
    if (Property_val != 100) return {};
    const PresentValueType* p = present_value_type(Obj_Type);
    return p ? p->dataType : "";
}

// An unknown text gets the widest limit of 255 instead of an error; whether the type fits is
// decided by Check_Data_Type.
int Check_Num_Byte_Max(const std::string& str) {
    const std::string s = key_of(str);
    for (const auto& d : Data_Types)
        if (s == Upper(d.name)) return d.maxBytes;
    return 255;
}

// Returns true on an error, after showing it, which is the opposite sense of the RowCheck methods.
// The address must have exactly NumByte comma-separated values of 0 to 255: "1,2,3" passes for 3,
// gives text 2284 for 2 and 2288 for 4.
bool Check_Dest_Add(const std::string& values, int NumByte, int Row, bool InRead) {
    const std::string prefix = T(InRead ? 2237 : 2246) + std::to_string(Row);
    auto fail = [&](int readText) {
        // Each write text directly follows its read text, for example 2282 and 2283, so the pairs
        // must stay adjacent in the language table.
        show_error(prefix + T(InRead ? readText : readText + 1));
        return true;
    };
    std::string rest = Trim(values);
    // An empty address has too few bytes for any length.
    if (rest.empty()) return fail(2288);
    int count = 0;
    while (!rest.empty()) {
        std::string item;
        const size_t comma = rest.find(',');
        if (comma == std::string::npos) {
            item = rest;
            rest.clear();
        } else {
            item = Trim(rest.substr(0, comma));
            // When the comma was the last character, rest becomes empty and the loop ends, so a
            // trailing comma adds no item.
            rest = Trim(rest.substr(comma + 1));
        }
        const int v = Str_To_Int(item, -1);
        if (v < 0 || v > 255) return fail(2282);
        // Counted before the comparison, so the error comes at the first surplus byte and the rest
        // of the text is not examined.
        if (++count > NumByte) return fail(2284);
    }
    if (count < NumByte) return fail(2288);
    return false;
}

// A type number that is not in the table gives an empty name, and the imported rule then has a
// blank object type.
std::string Get_ObjType_EDE(int val) {
    const EdeType* e = ede_type(val);
    return e ? e->name : "";
}

std::string Get_DataType_EDE(int val) {
    const EdeType* e = ede_type(val);
    return e ? e->dataType : "Null";
}

// The 4 bytes for an unknown type still reserve room in the exchange data during an import.
int Get_NumByte_EDE(int val) {
    const EdeType* e = ede_type(val);
    return e ? e->bytes : 4;
}

// ---- The editor ---------------------------------------------------------------------------

CellTable Make_BACnet_Table(const std::vector<BACnetColumn>& cols, int rules) {
    std::vector<ColumnSpec> specs;
    for (const auto& c : cols) {
        ColumnSpec s;
        s.kind = c.kind;
        s.width = c.width;
        s.items = c.items;
        s.hidden = c.hidden;
        s.readOnly = c.readOnly;
        specs.push_back(std::move(s));
    }
    // One row more than there are rules, because row 0 is the header; rule numbers and row numbers
    // are therefore the same.
    return CellTable(rules + 1, std::move(specs));
}

namespace {

constexpr const char* Access_File_Version = "SW_VERSION = 1.000";

ItemList items_of(std::initializer_list<const char*> names) {
    return Make_Items(std::vector<std::string>(names.begin(), names.end()));
}

// Names only. A proprietary type is given as its number, which Check_Object_Type accepts although
// the list doesn't offer it.
ItemList read_object_items() {
    static const ItemList items =
        items_of({"Accumulator", "Multi-State Input", "Multi-State Output", "Multi-State Value", "Analog Input",
                  "Analog Output", "Analog Value", "Binary Input", "Binary Output", "Binary Value", "Integer Value",
                  "Large Analog Value", "Positive Integer Value", "Life Safety Point", "Life Safety Zone"});
    return items;
}

ItemList write_object_items() {
    static const ItemList items =
        items_of({"Multi-State Output", "Multi-State Value", "Analog Output", "Analog Value", "Binary Output",
                  "Binary Value", "Integer Value", "Large Analog Value", "Positive Integer Value"});
    return items;
}

// Filled from BACnet_Properties, so the offered texts can't drift from that table. The initializer
// runs once, at the first call.
ItemList read_property_items() {
    static const ItemList items = [] {
        std::vector<std::string> v;
        for (const auto& p : BACnet_Properties()) v.push_back(p.item);
        return Make_Items(std::move(v));
    }();
    return items;
}

ItemList data_type_items() {
    static const ItemList items = [] {
        std::vector<std::string> v;
        for (const auto& d : Data_Types) v.push_back(d.name);
        return Make_Items(std::move(v));
    }();
    return items;
}

// Plain 1, 2 and 6 are address lengths with a format of their own; M1 to M8 announce a
// comma-separated list of that many bytes. RowCheck::destination must know whatever is offered
// here.
ItemList dest_length_items() {
    static const ItemList items = items_of({"1", "2", "6", "M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8"});
    return items;
}

// Offers the same range that RowCheck::placement accepts, so the last entry is
// BACnet_Exchange_Bytes - 1.
ItemList position_items() { return Position_Range_Items(0, BACnet_Exchange_Bytes - 1); }

ItemList start_bit_items() { return Position_Range_Items(0, 7); }

// An entry's index is its column number and must agree with the R_ constants, so inserting or
// moving a column means changing both. Entries without attr, the row number and the two hidden
// columns, are not stored in the file.
const std::vector<BACnetColumn>& read_columns() {
    static const std::vector<BACnetColumn> cols = {
        {.header = 2208, .width = 32},
        {.header = 2290, .width = 45, .kind = CellKind::Check, .attr = "Enable", .def = "Y"},
        {.header = 2209, .width = 90, .attr = "IP_Address_Slave_ID"},
        {.header = 2211, .width = 125, .kind = CellKind::EditCombo, .attr = "Object_Type", .items = read_object_items()},
        {.header = 2212, .width = 56, .attr = "Instance"},
        {.header = 2213, .width = 115, .kind = CellKind::EditCombo, .attr = "Property", .items = read_property_items()},
        {.header = 2214, .width = 45, .attr = "NumByte"},
        {.header = 2262, .width = 50, .kind = CellKind::Check, .attr = "Enable_Destination", .def = "N"},
        {.header = 2263, .width = 45, .attr = "Destination_Network"},
        {.header = 2264, .width = 45, .kind = CellKind::Combo, .attr = "Destination_Length", .items = dest_length_items()},
        {.header = 2265, .width = 60, .attr = "Destination_Address"},
        {.header = 2215, .width = 58, .attr = "PollTime"},
        {.header = 2216, .width = 50, .attr = "MaxError"},
        {.header = 2217, .width = 56, .kind = CellKind::Combo, .attr = "Position", .items = position_items()},
        {.header = 2218, .width = 56, .kind = CellKind::Combo, .attr = "StartBit", .items = start_bit_items()},
        {.header = 2260, .width = 38, .kind = CellKind::Check, .hidden = true},
        {.header = 2280, .width = 115, .kind = CellKind::Combo,
         .items = items_of({"None", "Float to Int", "(Float to Int) * 10", "(Float to Int) * 100"}), .hidden = true},
        {.header = 2219, .width = 307, .attr = "Mnemonic"},
    };
    return cols;
}

// Same rule as the read columns, with the W_ constants. The property list offers Present Value
// alone, matching the single name Check_Property accepts for writing.
const std::vector<BACnetColumn>& write_columns() {
    static const std::vector<BACnetColumn> cols = {
        {.header = 2220, .width = 32},
        {.header = 2291, .width = 45, .kind = CellKind::Check, .attr = "Enable", .def = "Y"},
        {.header = 2221, .width = 90, .attr = "IP_Address_Slave_ID"},
        {.header = 2223, .width = 125, .kind = CellKind::EditCombo, .attr = "Object_Type", .items = write_object_items()},
        {.header = 2224, .width = 100, .kind = CellKind::Combo, .attr = "Data_Type", .items = data_type_items()},
        {.header = 2225, .width = 56, .attr = "Instance"},
        {.header = 2226, .width = 100, .kind = CellKind::EditCombo, .attr = "Property", .items = items_of({"Present Value (85)"})},
        {.header = 2227, .width = 56, .attr = "Priority"},
        {.header = 2228, .width = 45, .attr = "NumByte"},
        {.header = 2266, .width = 50, .kind = CellKind::Check, .attr = "Enable_Destination", .def = "N"},
        {.header = 2267, .width = 45, .attr = "Destination_Network"},
        {.header = 2268, .width = 45, .kind = CellKind::Combo, .attr = "Destination_Length", .items = dest_length_items()},
        {.header = 2269, .width = 60, .attr = "Destination_Address"},
        {.header = 2229, .width = 55, .kind = CellKind::Check, .attr = "OnChange", .def = "N"},
        {.header = 2230, .width = 45, .kind = CellKind::Check, .attr = "OnTimer", .def = "N"},
        {.header = 2231, .width = 58, .attr = "PollTime"},
        {.header = 2232, .width = 50, .attr = "MaxError"},
        {.header = 2233, .width = 56, .kind = CellKind::Combo, .attr = "Position", .items = position_items()},
        {.header = 2234, .width = 56, .kind = CellKind::Combo, .attr = "StartBit", .items = start_bit_items()},
        {.header = 2261, .width = 38, .kind = CellKind::Check, .hidden = true},
        {.header = 2281, .width = 115, .kind = CellKind::Combo,
         .items = items_of({"None", "Int to Float", "(Int to Float) / 10", "(Int to Float) / 100"}), .hidden = true},
        {.header = 2235, .width = 66, .attr = "Mnemonic"},
    };
    return cols;
}

SectionLayout make_section(const char* name, int grid, const std::vector<BACnetColumn>& cols) {
    SectionLayout s;
    s.path = {name};
    s.grid = grid;
    s.keyCol = 2;
    // Starts behind the row number. The binding keeps the real column index c, so skipped columns
    // without an attribute don't shift the ones after them.
    for (size_t c = 1; c < cols.size(); ++c) {
        if (!cols[c].attr) continue;
        // Stays unset for a column without a default, which keeps "no default" apart from a
        // default that is an empty text.
        std::optional<std::string> def;
        if (cols[c].def) def = cols[c].def;
        s.attrs.push_back({static_cast<int>(c), cols[c].attr, true, def});
    }
    return s;
}

// The texts of one grid's checks.
struct GridTexts {
    int prefix;
    int ip, slaveId;
    int instance;
    // destLen126 is for a numeric length other than 1, 2 or 6, destLenList for a text that is not
    // M1 to M8; the destAdd texts belong to the address formats of lengths 1, 2 and 6.
    int destNet, destLen126, destAdd1, destAdd2, destAdd6, destLenList;
    int maxErr;
    // positionEnd is for a value that starts inside the exchange data but reaches past its end.
    int position, startBit, positionEnd;
    bool inRead;
};

constexpr GridTexts Read_Texts = {.prefix = 2237, .ip = 2238, .slaveId = 2239, .instance = 2241,
                                  .destNet = 2270, .destLen126 = 2271, .destAdd1 = 2272, .destAdd2 = 2273,
                                  .destAdd6 = 2274, .destLenList = 2286, .maxErr = 2245,
                                  .position = 2292, .startBit = 2293, .positionEnd = 2294, .inRead = true};
constexpr GridTexts Write_Texts = {.prefix = 2246, .ip = 2247, .slaveId = 2248, .instance = 2250,
                                   .destNet = 2275, .destLen126 = 2276, .destAdd1 = 2277, .destAdd2 = 2278,
                                   .destAdd6 = 2279, .destLenList = 2287, .maxErr = 2256,
                                   .position = 2295, .startBit = 2296, .positionEnd = 2297, .inRead = false};

// Where the columns of the checks shared by both grids stand.
struct GridCols {
    int instance, numByte, enDest, destNet, destLen, destAdd, maxErr, position, startBit;
};

// Filled by position, and the fields are all int, so the compiler won't notice two swapped
// columns. The order must be that of GridCols.
constexpr GridCols Read_Cols = {BACnetAccessEditor::R_Instance, BACnetAccessEditor::R_NumByte,
                                BACnetAccessEditor::R_Enable_Destination, BACnetAccessEditor::R_Destination_Network,
                                BACnetAccessEditor::R_Destination_Length, BACnetAccessEditor::R_Destination_Address,
                                BACnetAccessEditor::R_MaxError, BACnetAccessEditor::R_Position,
                                BACnetAccessEditor::R_StartBit};
constexpr GridCols Write_Cols = {BACnetAccessEditor::W_Instance, BACnetAccessEditor::W_NumByte,
                                 BACnetAccessEditor::W_Enable_Destination, BACnetAccessEditor::W_Destination_Network,
                                 BACnetAccessEditor::W_Destination_Length, BACnetAccessEditor::W_Destination_Address,
                                 BACnetAccessEditor::W_MaxError, BACnetAccessEditor::W_Position,
                                 BACnetAccessEditor::W_StartBit};

// Checks one row of either grid; the differences between the grids lie in the texts and column
// numbers passed in. A check returns true when the row is fine, otherwise it reports the error and
// returns false, so checks can be chained with && and the first failure ends the row.
class RowCheck {
public:
    // Stores references, so table, texts and columns must outlive the object. The callers create
    // it for a single row and drop it.
    RowCheck(const CellTable& t, int r, const GridTexts& texts, const GridCols& cols)
        : t_(t), r_(r), x_(texts), c_(cols) {}

    // Text that is no number becomes -1. Since the ranges tested here start at 0 or 1, blank or
    // wrong text fails like a number out of range.
    int num(int col) const { return Str_To_Int(t_.cell(col, r_), -1); }
    bool in(int col, int lo, int hi) const {
        const int v = num(col);
        return v >= lo && v <= hi;
    }
    // Its result serves as the false of the check, which allows the form: in range, or fail with
    // this text.
    bool fail(int text, const std::string& value = {}) const {
        return RuleEditor::row_error(T(x_.prefix), r_, T(text) + value);
    }

    // Type 0 expects an IP address and type 1 a number from 0 to 254. With other network types the
    // key column is hidden, so its content is not judged.
    bool key(int type) const {
        const std::string k = Trim(t_.cell(2, r_));
        std::uint8_t b1, b2, b3, b4;
        // Err_IP_To_Bytes is true when the text is wrong, unlike IP_Port_To_Bytes below, which is
        // true when it is right.
        if (type == 0 && Err_IP_To_Bytes(k, b1, b2, b3, b4)) return fail(x_.ip);
        if (type == 1) {
            const int v = Str_To_Int(k, -1);
            if (v < 0 || v > 254) return fail(x_.slaveId);
        }
        return true;
    }
    bool instance() const { return in(c_.instance, 0, BACnet_Max_Instance) || fail(x_.instance); }

    // The length decides how the address is read: 1 is a number up to 255, 2 a number from 1 to
    // 65535, 6 an IP address with port, and M1 to M8 a byte list. Cells of a rule with the
    // destination switched off are not looked at, so leftovers there do no harm.
    bool destination() const {
        if (!t_.is_checked(c_.enDest, r_)) return true;
        if (!in(c_.destNet, 1, 65535)) return fail(x_.destNet);
        const int len = num(c_.destLen);
        const std::string& add = t_.cell(c_.destAdd, r_);
        switch (len) {
        case 1: return in(c_.destAdd, 0, 255) || fail(x_.destAdd1);
        case 2: return in(c_.destAdd, 1, 65535) || fail(x_.destAdd2);
        case 6: {
            std::uint8_t b1, b2, b3, b4;
            std::uint16_t port;
            return IP_Port_To_Bytes(Trim(add), b1, b2, b3, b4, port) || fail(x_.destAdd6);
        }
        // A text such as "M3" is no number and arrives here as -1; it is examined after the
        // switch. Other numbers end in the default branch.
        case -1: break;
        default: return fail(x_.destLen126);
        }
        const std::string m = Upper(Trim(t_.cell(c_.destLen, r_)));
        // The size test comes first, so the two characters can be indexed without going past a
        // shorter text.
        if (m.size() != 2 || m[0] != 'M' || m[1] < '1' || m[1] > '8') return fail(x_.destLenList);
        // "M3" gives '3' - '0' = 3 required bytes. The negation is needed because Check_Dest_Add
        // reports an error as true, and it has already shown its own message.
        return !Check_Dest_Add(add, m[1] - '0', r_, x_.inRead);
    }

    bool max_err() const { return in(c_.maxErr, 0, 65535) || fail(x_.maxErr); }

    // The value must lie inside the exchange data.
    bool placement() const {
        if (!in(c_.position, 0, BACnet_Exchange_Bytes - 1)) return fail(x_.position);
        if (!in(c_.startBit, 0, 7)) return fail(x_.startBit);
        // NumByte must have been range-checked before, as an unreadable one would count as -1
        // here. A 4-byte value may start at BACnet_Exchange_Bytes - 4 at the latest.
        if (num(c_.position) + num(c_.numByte) > BACnet_Exchange_Bytes) return fail(x_.positionEnd);
        return true;
    }

private:
    const CellTable& t_;
    int r_;
    const GridTexts& x_;
    const GridCols& c_;
};

// The first row whose key cell, trimmed, is empty (BACnet_Rules + 1 when there is none), and
// the first byte after the values of every row that has a key.
void free_room(const CellTable& t, int keyCol, int posCol, int nbyteCol, int& row, int& pos) {
    // The value kept when no row is free lies one past the last rule, so the import's test against
    // BACnet_Rules fails at once.
    row = BACnet_Rules + 1;
    std::int64_t end = 0;
    // Going from the last row to the first, the last assignment to row is the smallest empty one.
    // Rules standing behind a gap are still visited, so their bytes count as taken.
    for (int r = BACnet_Rules; r >= 1; --r) {
        if (Trim(t.cell(keyCol, r)).empty()) {
            row = r;
            continue;
        }
        // A row whose position or length is unreadable or negative reserves nothing. The largest
        // end counts: values at 0 with 4 bytes and at 10 with 2 give 12, and the gap between them
        // is not reused.
        std::int64_t p, n;
        if (Try_Str_To_Int64(t.cell(posCol, r), p) && Try_Str_To_Int64(t.cell(nbyteCol, r), n) && p >= 0 && n >= 0)
            end = std::max(end, p + n);
    }
    // Past the exchange data nothing more fits, however far a hand-edited rule reaches.
    pos = static_cast<int>(std::min<std::int64_t>(end, BACnet_Exchange_Bytes + 1));
}

// The network type from the communication settings: the key column and how it is checked. A
// settings file that cannot be read is reported before the request to choose the type.
int read_network_type() {
    const ParGen_Keys keys = Read_ParGen_Keys(File_ParGen);
    if (!keys.error.empty()) show_framework_error(keys.error);
    // The message doesn't stop the editor; the value held by the settings result is used all the
    // same.
    if (!keys.BACnet_Master_Type.found) show_error(T(2257));
    return keys.BACnet_Master_Type.value;
}

}  // namespace

BACnetAccessEditor::BACnetAccessEditor() {
    clientWidth = 1305;
    clientHeight = 337;
    buttons = {{.name = "Btn_OK", .left = 16},
               {.name = "Btn_Cancel", .left = 134},
               {.name = "Btn_DelRow", .left = 252},
               {.name = "Btn_InsRow", .left = 370},
               {.name = "Btn_Import_CSV", .left = 488, .caption = 2259}};
    // These three arrays run in parallel: index 0 is the read grid and 1 the write grid, as in the
    // Read and Write constants. The same index ties a file section to its grid.
    const std::vector<BACnetColumn>* cols[] = {&read_columns(), &write_columns()};
    const char* names[] = {"ACG1", "ACG2"};
    const char* sections[] = {"BACnet_Read", "BACnet_Write"};
    file_.root = "BACnet_Master_Access";
    file_.comment = Access_File_Version;
    for (int g = 0; g < 2; ++g) {
        GridDef def;
        def.name = names[g];
        def.table = Make_BACnet_Table(*cols[g], BACnet_Rules);
        def.enableCol = 1;
        // A starting value; Set_Bounds replaces it, here and in the file sections, once the
        // network type is known.
        def.keyCol = 2;
        def.deleteTextIndex = 2236;
        grids.push_back(std::move(def));
        file_.sections.push_back(make_section(sections[g], g, *cols[g]));
    }
}

std::filesystem::path BACnetAccessEditor::File() const { return File_BACnet_Master_Access; }

void BACnetAccessEditor::Set_Lang() {
    set_standard_texts(2200, 2201, {2202, 2203, 2204, 2205, -1, -1}, {-1, -1, -1, -1, -1, -1});
    const std::vector<BACnetColumn>* cols[] = {&read_columns(), &write_columns()};
    for (int g = 0; g < 2; ++g) {
        std::vector<int> headers;
        // One header for each column, in column order and including hidden ones, so the indices
        // match the grid.
        for (const auto& c : *cols[g]) headers.push_back(c.header);
        set_headers(g, headers, {});
    }
    grids[Read].tabCaption = T(2206);
    grids[Write].tabCaption = T(2207);
    // The column tables carry the key header for IP addresses, so the loop above has just put that
    // one back; slave IDs need their own header again.
    if (App_BACnet_Type == 1) {
        ACG1().column(R_Key).header = T(2210);
        ACG2().column(W_Key).header = T(2222);
    }
}

// The column whose content tells whether a row holds a rule. When the key column is hidden nobody
// can fill it, so Object Type in column 3 takes its place.
int BACnetAccessEditor::Key_Column() const { return App_BACnet_Type == 0 || App_BACnet_Type == 1 ? 2 : 3; }

void BACnetAccessEditor::Show() {
    active = Read;
    RuleEditor::Show();
    // Comes last because the hints are computed from the cell texts as they stand at that moment.
    Update_Read_Hints();
}

void BACnetAccessEditor::Update_Read_Hints() {
    CellTable& t = ACG1();
    // The const reference is used for comparing, and the writable access to a cell is made only
    // when its hint differs.
    const CellTable& shown = t;
    // Only a hint that changes is written, so rows without a rule take no memory.
    for (int r = 1; r < t.RowCount(); ++r) {
        std::string hint = Str_Hint_Read(r, R_NumByte);
        if (shown.at(R_NumByte, r).hint != hint) t.at(R_NumByte, r).hint = std::move(hint);
    }
}

void BACnetAccessEditor::Cell_Edited(int g, int col, int row) {
    // Object type and property are the two inputs of the read hint, so a change in other columns
    // can't alter it.
    if (g == Read && (col == R_Object_Type || col == R_Property)) ACG1().at(R_NumByte, row).hint = Str_Hint_Read(row, R_NumByte);
}

// Reads the network type anew and fits headers, visibility and key columns to it. The type must be
// set first, because Key_Column depends on it.
void BACnetAccessEditor::Set_Bounds() {
    App_BACnet_Type = read_network_type();
    const bool shown = App_BACnet_Type == 0 || App_BACnet_Type == 1;
    ACG1().column(R_Key).header = T(App_BACnet_Type == 1 ? 2210 : 2209);
    ACG2().column(W_Key).header = T(App_BACnet_Type == 1 ? 2222 : 2221);
    for (auto& g : grids) {
        g.table.column(2).hidden = !shown;
        g.keyCol = Key_Column();
    }
    // The file sections must use the same key column as the grids, otherwise saving or loading
    // would judge by another cell which rows hold a rule.
    for (auto& s : file_.sections) s.keyCol = Key_Column();
}

// Checks the read grid, then the write grid, and stops at the first error, so one message appears
// at a time. Disabled rules are skipped and may be incomplete.
bool BACnetAccessEditor::Controllo_dati() {
    const int key = Key_Column();
    for (int r = 1; r <= BACnet_Rules; ++r) {
        // The first row without a key ends the list; rows behind such a gap are not checked.
        if (Trim(ACG1().cell(key, r)).empty()) break;
        if (!ACG1().is_checked(R_Enable, r)) continue;
        if (!check_read_row(r)) return false;
    }
    for (int r = 1; r <= BACnet_Rules; ++r) {
        if (Trim(ACG2().cell(key, r)).empty()) break;
        if (!ACG2().is_checked(W_Enable, r)) continue;
        if (!check_write_row(r)) return false;
    }
    return true;
}

// The order is more than the order of messages: the property check needs the object code, and
// placement needs a NumByte already known to be in range.
bool BACnetAccessEditor::check_read_row(int r) {
    const CellTable& t = ACG1();
    const RowCheck c(t, r, Read_Texts, Read_Cols);
    if (!c.key(App_BACnet_Type)) return false;
    const int obj = Check_Object_Type(t.cell(R_Object_Type, r), 0);
    if (obj == -1) return c.fail(2240);
    if (!c.instance()) return false;
    if (Check_Property(t.cell(R_Property, r), 0, obj) == -1) return c.fail(2242);
    if (!c.in(R_NumByte, 0, 255)) return c.fail(2243);
    if (!c.destination()) return false;
    if (!c.in(R_PollTime, 0, 100000000)) return c.fail(2244);
    return c.max_err() && c.placement();
}

// Like the read check, with data type and priority added. Object code and property result feed the
// data type check, and the data type then sets the limit for NumByte.
bool BACnetAccessEditor::check_write_row(int r) {
    const CellTable& t = ACG2();
    const RowCheck c(t, r, Write_Texts, Write_Cols);
    if (!c.key(App_BACnet_Type)) return false;
    const int obj = Check_Object_Type(t.cell(W_Object_Type, r), 1);
    if (obj == -1) return c.fail(2249);
    if (!c.instance()) return false;
    const int prop = Check_Property(t.cell(W_Property, r), 1, obj);
    if (prop == -1) return c.fail(2251);
    if (Check_Data_Type(t.cell(W_Data_Type, r), obj, prop) == -1) {
        // Names the required type in the message where there is one, for example "Real" for an
        // Analog Output. It is empty for object types without an entry in Present_Value_Types, and
        // the general text is shown.
        const std::string expected = Aspected_Data_Type_Value(obj, prop);
        return expected.empty() ? c.fail(2252) : c.fail(2258, expected);
    }
    if (!c.in(W_Priority, 0, BACnet_Max_Priority)) return c.fail(2253);
    const int maxBytes = Check_Num_Byte_Max(t.cell(W_Data_Type, r));
    // The limit is part of the message: with "Real" a length of 5 is refused and the text ends in
    // 4.
    if (!c.in(W_NumByte, 0, maxBytes)) return c.fail(2254, std::to_string(maxBytes));
    if (!c.destination()) return false;
    // The poll time matters just for timed writes, so without OnTimer its cell may hold anything;
    // a read rule always has it checked.
    if (t.is_checked(W_OnTimer, r) && !c.in(W_PollTime, 0, 100000000)) return c.fail(2255);
    return c.max_err() && c.placement();
}

// Suggests the length to enter in NumByte, or nothing. For an Analog Input, Object Type (79) gives
// "2" straight from Check_Property, while Present Value gives the marker 100 and takes its "4"
// from the object type.
std::string BACnetAccessEditor::Str_Hint_Read(int ARow, int ACol) const {
    const CellTable& t = grids[Read].table;
    if (ARow < 1 || ARow >= t.RowCount() || ACol != R_NumByte) return {};
    const std::string obj = Trim(t.cell(R_Object_Type, ARow));
    const std::string prop = Trim(t.cell(R_Property, ARow));
    if (obj.empty() || prop.empty()) return {};
    const int code = Check_Object_Type(obj, 0);
    const int size = Check_Property(prop, 0, code);
    // Results in this range are real sizes. The markers 100 and 200 and the refusal -1 lie outside
    // it and must not appear as a length.
    if (size >= 1 && size <= 49) return std::to_string(size);
    if (size != 100) return {};
    if (one_of(code, {Accumulator, Multi_State_Input, Multi_State_Output, Analog_Input, Analog_Output, Integer_Value,
                      Positive_Integer_Value}))
        return "4";
    if (code == Binary_Input || code == Binary_Output) return "1";
    if (code == Large_Analog_Value) return "8";
    return {};
}

std::string BACnetAccessEditor::Str_Hint_Write(int, int) const { return {}; }

// Cancelling and choosing a file that doesn't exist give the same empty result, so the caller
// can't tell them apart.
std::optional<std::filesystem::path> BACnetAccessEditor::Choose_EDE_File() {
    FileDialogRequest req;
    req.initialDir = EDE_Import_Dir;
    req.filter = "BACnet EDE File (*.csv)|*.csv";
    const std::optional<std::string> chosen = ui().open_file(req);
    if (!chosen) return std::nullopt;
    const std::filesystem::path path = *chosen;
    // Remembered before the file is tested, so the next dialog opens in this folder even if the
    // file turned out to be missing.
    EDE_Import_Dir = path.parent_path().string();
    std::error_code ec;
    // The overload with an error code reports a failed query as false instead of throwing.
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    return path;
}

EDE_Room BACnetAccessEditor::Free_Room() const {
    EDE_Room room;
    // Using Key_Column here keeps "empty row" in the same sense as in Controllo_dati, also when
    // the key column is hidden.
    const int key = Key_Column();
    free_room(grids[Read].table, key, R_Position, R_NumByte, room.readRow, room.readPos);
    free_room(grids[Write].table, key, W_Position, W_NumByte, room.writeRow, room.writePos);
    return room;
}

// Adds a rule to the read grid, the write grid or both for each object marked for import. The free
// room is determined once and then advanced by hand, so new values follow one another without
// gaps: starting at 10, an Analog Input takes 10 to 13, a Binary Input 14, and the next one starts
// at 15.
void BACnetAccessEditor::Import_EDE_Objects(const std::vector<TBACnet_Var>& objects, const std::string& id) {
    EDE_Room room = Free_Room();
    CellTable& rd = ACG1();
    CellTable& wr = ACG2();
    for (const TBACnet_Var& v : objects) {
        if (!v.import) continue;
        const std::string type = Get_ObjType_EDE(v.object_type);
        const int bytes = Get_NumByte_EDE(v.object_type);
        const std::string instance = std::to_string(v.object_instance);
        const std::string mnemonic = v.object_name + " - " + v.description;
        // Once the grid is full, further objects are left out without a message; the write grid is
        // counted separately and may still take them.
        if (v.read && room.readRow <= BACnet_Rules) {
            const int r = room.readRow++;
            // Sets all columns but the row number, so remains in a row that merely lacked its key
            // don't slip into the new rule.
            const std::pair<int, std::string> cells[] = {
                {R_Enable, "Y"}, {R_Key, id}, {R_Object_Type, type}, {R_Instance, instance},
                {R_Property, "Present Value (85)"}, {R_NumByte, std::to_string(bytes)}, {R_Enable_Destination, "N"},
                {R_Destination_Network, ""}, {R_Destination_Length, ""}, {R_Destination_Address, ""},
                {R_PollTime, "1000"}, {R_MaxError, "0"}, {R_Position, std::to_string(room.readPos)},
                {R_StartBit, "0"}, {R_Swap, "N"}, {R_Convertion, ""}, {R_Mnemonic, mnemonic}};
            for (const auto& [col, text] : cells) rd.set(col, r, text);
            // Not limited here. A rule that no longer fits the exchange data is still entered, and
            // Controllo_dati refuses it in placement.
            room.readPos += bytes;
        }
        if (v.write && room.writeRow <= BACnet_Rules) {
            const int r = room.writeRow++;
            // Priority 0 and both triggers off are starting values; the user still has to choose
            // when the value is written.
            const std::pair<int, std::string> cells[] = {
                {W_Enable, "Y"}, {W_Key, id}, {W_Object_Type, type}, {W_Data_Type, Get_DataType_EDE(v.object_type)},
                {W_Instance, instance}, {W_Property, "Present Value (85)"}, {W_Priority, "0"},
                {W_NumByte, std::to_string(bytes)}, {W_Enable_Destination, "N"}, {W_Destination_Network, ""},
                {W_Destination_Length, ""}, {W_Destination_Address, ""}, {W_OnChange, "N"}, {W_OnTimer, "N"},
                {W_PollTime, "1000"}, {W_MaxError, "0"}, {W_Position, std::to_string(room.writePos)},
                {W_StartBit, "0"}, {W_Swap, "N"}, {W_Convertion, ""}, {W_Mnemonic, mnemonic}};
            for (const auto& [col, text] : cells) wr.set(col, r, text);
            room.writePos += bytes;
        }
    }
    // The cells were written straight into the table, so the hints of the new read rules are
    // computed here in one go.
    Update_Read_Hints();
}

TVK_HEADLESS_CHECK(TFBACnetAccess, headless::Check_Editor<BACnetAccessEditor>);

}  // namespace tvk
