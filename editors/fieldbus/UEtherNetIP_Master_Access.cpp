/*
 * Edits a list of EtherNet/IP scanner connections and keeps, beside the table, one slot per row
 * for a target configuration decoded from an EDS file. Slot r - 1 belongs to row r, so whatever
 * moves or fills a row must treat its slot the same way. Controllo_dati checks the enabled rows,
 * Save writes the rows and then adds each configuration under its row element, and Loaded finds
 * them again by counting elements. An import fills the first free row, and Take_Values brings
 * edited values back and rebuilds the data segment text.
 */
#include "editors/fieldbus/UEtherNetIP_Master_Access.h"

#include "editors/fieldbus/UEtherNEtIP_EDS.h"
#include "platform/Error.h"
#include "platform/UiServices.h"
#include "platform/Xml.h"
#include "shell/Headless.h"
#include "shell/Converters.h"
#include "shell/ULanguage.h"
#include "shell/UComon.h"
#include "shell/grid/RowHelpers.h"

namespace tvk {

namespace {

constexpr char Root_Name[] = "EtherNetIP_Master_Access";
constexpr char Version_Comment[] = "SW_VERSION = 1.001";
// Save and Loaded both use this name, so it is part of the file format: with another spelling, the
// configurations in existing files would not be found.
constexpr char Conf_Element[] = "TargetCong";
constexpr int Key_Bytes = 8;

// Texts of the window.
enum ScannerText {
    Txt_Caption = 5300,
    Txt_Desc = 5301,
    Txt_Button_Captions = 5302,   // OK, Cancel, Delete Row, Insert Row, Copy Row, Paste Row
    Txt_Button_Hints = 5308,      // their hints, in the same order
    Txt_Row_Prefix = 5331,
    Txt_IP_Address = 5332,
    Txt_Input_Total = 5338,
    Txt_Output_Total = 5339,
    Txt_Delete_Row = 5340,
    Txt_Import_EDS = 5359,
    Txt_Import_EDS_Hint = 5360,
    Txt_Key_Bad_Byte = 5369,
    Txt_Key_Count = 5370,
    Txt_Key_Empty = 5371,
    Txt_Data_Bad_Byte = 5372,
    Txt_Data_Count = 5373,
    Txt_Data_Empty = 5374,
    Txt_Conf_Too_Large = 5377,
    Txt_Conf_Too_Large_End = 5378,
};

// The entries stand in column order from column 1 on, so a new column needs its entry at the same
// place here as in scanner_spec.
struct ColumnText {
    int header;
    int hint;
};

// Header and header hint of columns 1 to 19.
const ColumnText Column_Texts[] = {
    {.header = 5315, .hint = 5323}, {.header = 5316, .hint = 5324}, {.header = 5317, .hint = 5325},
    {.header = 5318, .hint = 5326}, {.header = 5319, .hint = 5327}, {.header = 5320, .hint = 5328},
    {.header = 5321, .hint = 5329}, {.header = 5341, .hint = 5343}, {.header = 5347, .hint = 5349},
    {.header = 5342, .hint = 5344}, {.header = 5348, .hint = 5350}, {.header = 5353, .hint = 5355},
    {.header = 5354, .hint = 5356}, {.header = 5361, .hint = 5363}, {.header = 5362, .hint = 5364},
    {.header = 5365, .hint = 5367}, {.header = 5366, .hint = 5368}, {.header = 5375, .hint = 5376},
    {.header = 5322, .hint = 5330},
};
constexpr int Header_Row_Number = 5314;

// A number cell of a row and its range, with the message of a value outside it.
struct RangeCheck {
    int col;
    int min;
    int max;
    int message;
};

const RangeCheck Range_Checks[] = {
    {.col = EtherNetIP_Master_Access::C_Start_Input, .min = 0, .max = 65535, .message = 5333},
    {.col = EtherNetIP_Master_Access::C_Num_Input, .min = 0, .max = 65535, .message = 5334},
    {.col = EtherNetIP_Master_Access::C_Start_Output, .min = 0, .max = 65535, .message = 5335},
    {.col = EtherNetIP_Master_Access::C_Num_Output, .min = 0, .max = 65535, .message = 5336},
    {.col = EtherNetIP_Master_Access::C_Time_Poll, .min = 1, .max = 100000000, .message = 5337},
    {.col = EtherNetIP_Master_Access::C_Instance_T_O, .min = 0, .max = 65535, .message = 5345},
    {.col = EtherNetIP_Master_Access::C_Conn_Point_T_O, .min = 0, .max = 65535, .message = 5351},
    {.col = EtherNetIP_Master_Access::C_Instance_O_T, .min = 0, .max = 65535, .message = 5346},
    {.col = EtherNetIP_Master_Access::C_Conn_Point_O_T, .min = 0, .max = 65535, .message = 5352},
};

// These cells take a number from 0 to 7 or the word "Default", so they are kept apart from the
// plain ranges.
struct DimHeaderCheck {
    int col;
    int message;
};
const DimHeaderCheck Dim_Header_Checks[] = {
    {.col = EtherNetIP_Master_Access::C_Dim_Header_T_O, .message = 5357},
    {.col = EtherNetIP_Master_Access::C_Dim_Header_O_T, .message = 5358},
};

// Byte-list cells and their messages.
struct ByteListCheck {
    int enableCol;
    int col;
    int (*check)(const std::string&);
    int empty;
    int badByte;
    int count;
};
const ByteListCheck Byte_List_Checks[] = {
    {.enableCol = EtherNetIP_Master_Access::C_Enable_Key, .col = EtherNetIP_Master_Access::C_Electronic_Key,
     .check = CheckBytesElectronicKey, .empty = Txt_Key_Empty, .badByte = Txt_Key_Bad_Byte, .count = Txt_Key_Count},
    {.enableCol = EtherNetIP_Master_Access::C_Enable_Data_Segment, .col = EtherNetIP_Master_Access::C_Data_Segment,
     .check = CheckBytesDataSegment, .empty = Txt_Data_Empty, .badByte = Txt_Data_Bad_Byte, .count = Txt_Data_Count},
};

// An editable drop-down with the item "Default", which an absent attribute also gives.
ListColumn dim_header_column(int width, const char* attr) {
    static const ItemList items = Make_Items({"Default"});
    ListColumn c = Edit_Combo_Column(width, attr, items);
    c.def = "Default";
    return c;
}

// The columns are listed in the order of the column constants, because cells are addressed by
// those numbers. The quoted names are the attributes of the saved rows, so renaming one changes
// the file format.
ListEditorSpec scanner_spec() {
    using M = EtherNetIP_Master_Access;
    ListEditorSpec s;
    s.gridName = "ACG";
    s.ruleRows = M::Slaves;
    s.keyCol = M::C_IP_Address;
    s.enableCol = M::C_Enable;
    // The list ends at the first enabled row without an address; rows that are not enabled
    // above it are kept as they stand.
    s.keyEnd = KeyEnd::Enabled_Blank;
    s.root = Root_Name;
    s.file = &File_EtherNetIP_Master_Rules;
    s.textBase = Txt_Caption;
    s.deleteText = Txt_Delete_Row;
    s.clientWidth = 1180;
    s.clientHeight = 337;
    s.columns = {Fixed_Column(40),
                 Check_Column(50, "Enable"),
                 Text_Column(110, "IP_Address"),
                 Text_Column(70, "Start_Input"),
                 Text_Column(70, "Num_Input"),
                 Text_Column(85, "Start_Output"),
                 Text_Column(85, "Num_Output"),
                 Text_Column(70, "Time_Poll"),
                 Text_Column(90, "Instance_T_O"),
                 Text_Column(105, "Connection_Point_T_O"),
                 Text_Column(95, "Instance_O_T"),
                 Text_Column(105, "Connection_Point_O_T"),
                 dim_header_column(120, "Dim_Header_T_O"),
                 dim_header_column(110, "Dim_Header_O_T"),
                 Check_Column(45, "EnableElectronicKey"),
                 Text_Column(100, "ElectronicKey"),
                 Check_Column(45, "EnableDataSegment"),
                 Text_Column(100, "DataSegment"),
                 Check_Column(80, "ResetData"),
                 Text_Column(95, "Mnemonic")};
    return s;
}

// Text that is not a number gives -1, which each caller treats as out of range.
int to_int(const std::string& text) { return Str_To_Int(Trim(text), -1); }

// Walks a byte list: the number of values, or -1 at the first value that is no byte.
int count_bytes(const std::string& listBytes) {
    std::string rest = Trim(listBytes);
    int count = 0;
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        const std::string value = Trim(rest.substr(0, comma));
        rest = comma == std::string::npos ? std::string() : Trim(rest.substr(comma + 1));
        const int v = to_int(value);
        if (v < 0 || v > 255) return -1;
        ++count;
    }
    return count;
}

// Required attributes of the configuration elements.
std::int64_t int64_attr(pugi::xml_node n, const char* name) {
    std::int64_t v;
    const std::string t = require_attr(n, name);
    if (!Try_Str_To_Int64(t, v))
        throw Error(std::string("The attribute \"") + name + "\" of \"" + n.name() + "\" is not a number: " + t);
    return v;
}

std::int32_t int32_attr(pugi::xml_node n, const char* name) {
    int v;
    const std::string t = require_attr(n, name);
    if (!Try_Str_To_Int(t, v))
        throw Error(std::string("The attribute \"") + name + "\" of \"" + n.name() + "\" is not a number: " + t);
    return v;
}

// Unlike the integer readers, this one gives 0 for a missing or unreadable attribute, so a
// configuration without real values still loads.
double real_attr(pugi::xml_node n, const char* name) {
    double v = 0;
    return Try_Str_To_Real(Trim(n.attribute(name).value()), v) ? v : 0.0;
}

// Texts from outside files (names, descriptions) keep the file well-formed whatever they hold.
void set_attr(pugi::xml_node n, const char* name, const std::string& v) {
    n.append_attribute(name).set_value(xml::needs_xml_safe(v) ? xml::xml_safe(v).c_str() : v.c_str());
}

std::string too_large_text(const TConnData& c) { return T(Txt_Conf_Too_Large) + c.ConnName + T(Txt_Conf_Too_Large_End); }

// The target configuration that a picked connection names, decoded from the picker's file;
// nothing when the connection names none.
std::optional<TTargetConfig> decode_conn_config(const EDS_Picker& picker, const TConnData& conn) {
    if (conn.TargetConfFormat.empty()) return std::nullopt;
    TTargetConfig tc;
    tc.FileName = picker.EDS_FileName;
    tc.Size = conn.TargetConfSize;
    tc.Format = conn.TargetConfFormat;
    tc.DecodeTargetConf(picker.File());
    return tc;
}

}  // namespace

// The list needs exactly Key_Bytes values, so seven or nine good bytes give 2, and so does an
// empty list.
int CheckBytesElectronicKey(const std::string& listBytes) {
    const int n = count_bytes(listBytes);
    return n < 0 ? 1 : n != Key_Bytes ? 2 : -1;
}

// Here the count is only an upper limit, so an empty list passes with -1. Controllo_dati therefore
// tests for an empty cell before it calls this.
int CheckBytesDataSegment(const std::string& listBytes) {
    const int n = count_bytes(listBytes);
    return n < 0 ? 1 : n > Max_Data_Segment_Bytes ? 2 : -1;
}

// Reads the tokens as hexadecimal without a prefix: "20,1F" gives the bytes 32 and 31. Returns 1
// for a token that is no byte, such as "100" (256), and 2 when there are fewer than Num_DP bytes;
// more are accepted. Success is 0 here, not -1 as in the two checks above.
int Err_Check_Data_Path(const std::string& Data_Path, int Num_DP) {
    int count = 0;
    size_t pos = 0;
    while (pos < Data_Path.size()) {
        size_t comma = Data_Path.find(',', pos);
        if (comma == std::string::npos) comma = Data_Path.size();
        int v;
        if (!Try_Str_To_Int("0x" + Trim(Data_Path.substr(pos, comma - pos)), v) || v < 0 || v > 255) return 1;
        ++count;
        pos = comma + 1;
    }
    return count < Num_DP ? 2 : 0;
}

EtherNetIP_Master_Access::EtherNetIP_Master_Access() : RowListEditor(scanner_spec()) {
    buttons = Standard_Buttons();
    buttons.push_back({.name = "Btn_Import_EDS", .left = 724, .caption = Txt_Import_EDS, .hint = Txt_Import_EDS_Hint});
    Set_Lang();
}

void EtherNetIP_Master_Access::Set_Lang() {
    set_standard_texts(Txt_Caption, Txt_Desc, Txt_Button_Captions, Txt_Button_Hints);
    // The headers start at column 0 with the row number, the hints at column 1, so the first list
    // is one entry longer.
    std::vector<int> headers{Header_Row_Number}, hints;
    for (const auto& c : Column_Texts) {
        headers.push_back(c.header);
        hints.push_back(c.hint);
    }
    set_headers(0, headers, hints);
}

void EtherNetIP_Master_Access::Reset() {
    RowListEditor::Reset();
    // The slots are not part of the table, so they are emptied here; otherwise an old
    // configuration would stay attached to a row of the next list.
    for (auto& c : ArrTargetConf) c.reset();
    Num_Byte_In = Exchange_Bytes;
    Num_Byte_Out = Exchange_Bytes;
}

// Stops at the first problem and reports its row. Rows that are not enabled are neither checked
// nor counted in the totals, and the totals are compared only after every row has passed.
bool EtherNetIP_Master_Access::Controllo_dati() {
    const CellTable& t = table();
    const std::string prefix = T(Txt_Row_Prefix);
    const int end = List_End();
    long long inputs = 0, outputs = 0;
    for (int r = 1; r < end; ++r) {
        if (!t.flag(C_Enable, r)) continue;
        std::string p1, p2, p3, p4;
        if (!Split_IP_Address(t.cell(C_IP_Address, r), p1, p2, p3, p4)) return row_error(prefix, r, T(Txt_IP_Address));
        for (const auto& c : Range_Checks) {
            const int v = to_int(t.cell(c.col, r));
            if (v < c.min || v > c.max) return row_error(prefix, r, T(c.message));
            // Added after the range check, so a cell without a number, read as -1, never lowers
            // the total.
            if (c.col == C_Num_Input) inputs += v;
            if (c.col == C_Num_Output) outputs += v;
        }
        for (const auto& c : Dim_Header_Checks) {
            const std::string text = Trim(t.cell(c.col, r));
            const int v = to_int(text);
            // "Default" in any letter case passes although it reads as -1.
            if (Upper(text) != "DEFAULT" && (v < 0 || v > 7)) return row_error(prefix, r, T(c.message));
        }
        for (const auto& c : Byte_List_Checks) {
            if (!t.flag(c.enableCol, r)) continue;
            const std::string list = Trim(t.cell(c.col, r));
            // Tested first because the data segment check accepts an empty list.
            if (list.empty()) return row_error(prefix, r, T(c.empty));
            const int res = c.check(list);
            if (res == 1) return row_error(prefix, r, T(c.badByte));
            if (res == 2) return row_error(prefix, r, T(c.count));
        }
    }
    if (inputs > Num_Byte_In) return fail(T(Txt_Input_Total) + std::to_string(Num_Byte_In));
    if (outputs > Num_Byte_Out) return fail(T(Txt_Output_Total) + std::to_string(Num_Byte_Out));
    return true;
}

// Appends the configuration below the row element with everything Read_Target_Conf asks for. The
// Empty mark of a member is not written, since reading derives it from a blank ParamName.
void Write_Target_Conf(pugi::xml_node row, const TTargetConfig& tc) {
    pugi::xml_node conf = row.append_child(Conf_Element);
    set_attr(conf, "FileName", tc.FileName);
    set_attr(conf, "Size", tc.Size);
    set_attr(conf, "Format", tc.Format);
    set_attr(conf, "AO_Name", tc.AO_Name);
    set_attr(conf, "AO_SizeBit", tc.AO_SizeBit);
    pugi::xml_node params = conf.append_child("ParamObjects");
    for (const auto& m : tc.ListParamObject) {
        pugi::xml_node p = params.append_child("ParamObject");
        set_attr(p, "BitSize", m.BitSize);
        set_attr(p, "ParamName", m.ParamName);
        set_attr(p, "Name", m.Name);
        set_attr(p, "DataSizeByte", std::to_string(m.DataSizeByte));
        set_attr(p, "DataType", std::to_string(m.DataType));
        set_attr(p, "Min", std::to_string(m.Min));
        set_attr(p, "Max", std::to_string(m.Max));
        set_attr(p, "Default", std::to_string(m.Default));
        set_attr(p, "Value", std::to_string(m.Value));
        // Reals always with ".", so a file reads back the same under any locale.
        set_attr(p, "MinReal", enip::Real_To_Str(m.MinReal));
        set_attr(p, "MaxReal", enip::Real_To_Str(m.MaxReal));
        set_attr(p, "DefaultReal", enip::Real_To_Str(m.DefaultReal));
        set_attr(p, "ValueReal", enip::Real_To_Str(m.ValueReal));
        set_attr(p, "Enum", m.Enum ? "1" : "0");
        pugi::xml_node list = p.append_child("EnumList");
        for (const auto& e : m.ListEnum) {
            pugi::xml_node en = list.append_child("Enum");
            set_attr(en, "Value", std::to_string(e.Value));
            set_attr(en, "Description", e.Description);
        }
    }
}

// Rebuilds a configuration from its element and throws an Error when a number is unreadable or a
// limit is passed. A missing ParamObjects or EnumList simply gives no entries, because pugixml
// returns an empty node whose child loop does not run.
TTargetConfig Read_Target_Conf(pugi::xml_node node) {
    TTargetConfig tc;
    tc.FileName = require_attr(node, "FileName");
    tc.Size = require_attr(node, "Size");
    tc.Format = require_attr(node, "Format");
    tc.AO_Name = require_attr(node, "AO_Name");
    tc.AO_SizeBit = require_attr(node, "AO_SizeBit");
    const auto too_large = [] { return Error("A target configuration in the file is larger than the data segment's " +
                                             std::to_string(Max_Data_Segment_Bytes) + " bytes"); };
    for (pugi::xml_node p : node.child("ParamObjects").children()) {
        if (p.type() != pugi::node_element) continue;
        // Tested before the member is read, so an oversized file stops at the limit instead of
        // filling memory first. The enumeration entries below are limited in the same way.
        if (tc.ListParamObject.size() >= static_cast<size_t>(Max_Config_Members)) throw too_large();
        TTC_ParamObj m;
        m.BitSize = require_attr(p, "BitSize");
        m.ParamName = require_attr(p, "ParamName");
        // Marks a member without a parameter, which the data segment editor shows as read-only.
        m.Empty = m.ParamName.empty();
        m.Name = require_attr(p, "Name");
        m.DataSizeByte = int32_attr(p, "DataSizeByte");
        m.DataType = int32_attr(p, "DataType");
        m.Min = int64_attr(p, "Min");
        m.Max = int64_attr(p, "Max");
        m.Default = int64_attr(p, "Default");
        m.Value = int64_attr(p, "Value");
        m.MinReal = real_attr(p, "MinReal");
        m.MaxReal = real_attr(p, "MaxReal");
        m.DefaultReal = real_attr(p, "DefaultReal");
        m.ValueReal = real_attr(p, "ValueReal");
        m.Enum = std::string(p.attribute("Enum").value()) == "1";
        for (pugi::xml_node e : p.child("EnumList").children()) {
            if (e.type() != pugi::node_element) continue;
            if (m.ListEnum.size() >= static_cast<size_t>(Max_Config_Members))
                throw Error("An enumeration in the file has more than " + std::to_string(Max_Config_Members) + " entries");
            const std::int32_t v = int32_attr(e, "Value");
            m.Add_Enum(v, require_attr(e, "Description"));
        }
        tc.ListParamObject.push_back(std::move(m));
    }
    // The number of members alone does not limit the size, so the finished configuration is tested
    // once more.
    if (!tc.Within_Bounds()) throw too_large();
    return tc;
}

// Each row's target configuration on its own: one that cannot be read leaves the others.
void EtherNetIP_Master_Access::Loaded(pugi::xml_node root) {
    LoadReport report;
    int k = 0;
    for (pugi::xml_node n = root.first_child(); n && k < Slaves; n = n.next_sibling()) {
        // Comments and text between the rows are skipped without counting, so k stays the index of
        // the table row.
        if (n.type() != pugi::node_element) continue;
        if (pugi::xml_node conf = n.child(Conf_Element)) {
            try {
                ArrTargetConf[static_cast<size_t>(k)] = Read_Target_Conf(conf);
            } catch (const Error& e) {
                report.note("The target configuration of row " + std::to_string(k + 1) + ": " + e.what() +
                            ": it is not shown and will not be saved");
            }
        }
        // Counted for each row element, also when it has no configuration or a bad one; otherwise
        // the later configurations would move to the wrong rows.
        ++k;
    }
    report.rethrow();
}

void EtherNetIP_Master_Access::Save() {
    ProjectWriter w(Root_Name, Version_Comment);
    write_rows(w.root(), table(), C_IP_Address, bindings(), KeyEnd::Enabled_Blank, C_Enable);
    // The nth row element takes the configuration of table row n. This relies on write_rows
    // writing the rows from the first one on without leaving any out.
    int r = 1;
    for (pugi::xml_node row : w.root().children("row"))
        if (const TTargetConfig* tc = Config(r++)) Write_Target_Conf(row, *tc);
    w.save(File());
    // Emptied only after the file is written, since Config reads the slots until then. Loaded or a
    // new import fills them again.
    for (auto& c : ArrTargetConf) c.reset();
}

void EtherNetIP_Master_Access::After_Delete(int g) {
    const int row = grids[static_cast<size_t>(g)].table.Row;
    if (row < 1 || row > Slaves) return;
    // Moves the slots below the deleted row up by one: after deleting row 3, slot 2 takes slot 3,
    // slot 3 takes slot 4 and so on. Going upwards in k matters, as each slot must be moved out
    // before it is overwritten.
    for (int k = row - 1; k + 1 < Slaves; ++k) ArrTargetConf[static_cast<size_t>(k)] = std::move(ArrTargetConf[static_cast<size_t>(k + 1)]);
    // A moved-from optional still counts as filled, so the last slot has to be emptied explicitly.
    ArrTargetConf[Slaves - 1].reset();
}

void EtherNetIP_Master_Access::Insert_Slave_Row() {
    // Read before Insert_Row, so the slots move from the row that was selected when the user
    // asked. If the insertion is refused, they stay as they are.
    const int row = table().Row;
    if (row < 1 || row > Slaves || !Insert_Row(0)) return;
    // Runs from the bottom up so that no slot is overwritten before it has been moved; the
    // configuration of the last row drops out. Inserting at row 2 moves slot 1 to slot 2 and then
    // empties slot 1.
    for (int k = Slaves - 1; k > row - 1; --k) ArrTargetConf[static_cast<size_t>(k)] = std::move(ArrTargetConf[static_cast<size_t>(k - 1)]);
    ArrTargetConf[static_cast<size_t>(row - 1)].reset();
}

std::optional<std::string> EtherNetIP_Master_Access::Ask_EDS_File() const {
    FileDialogRequest req;
    req.filter = "EtherNet/IP EDS (*.eds)|*.eds";
    req.defaultExt = "eds";
    return ui().open_file(req);
}

// Returns false only when the picked row is not a connection or no row is free. A configuration
// that is too large still gives true, because the connection itself has been imported. The address
// and the enable boxes are left for the user to set.
bool EtherNetIP_Master_Access::Import_Connection(const EDS_Picker& picker, int pickedRow) {
    if (pickedRow < 1 || static_cast<size_t>(pickedRow) > picker.List_Conn.size()) return false;
    CellTable& t = table();
    // A row is free when both its address and its T_O instance are blank. The import sets the
    // instance but no address, so the second test keeps a further import from overwriting the one
    // before.
    int r = 1;
    while (r <= Slaves && !(Trim(t.cell(C_IP_Address, r)).empty() && Trim(t.cell(C_Instance_T_O, r)).empty())) ++r;
    if (r > Slaves) return false;
    const CellTable& p = picker.ACG;
    // The numbers are columns of the picker's table: 3 and 4 hold instance and connection point of
    // O_T, 5 and 6 those of T_O. The header sizes come the other way round in the two lines below,
    // 8 for T_O and 7 for O_T.
    t.set(C_Instance_O_T, r, p.cell(3, pickedRow));
    t.set(C_Conn_Point_O_T, r, p.cell(4, pickedRow));
    t.set(C_Instance_T_O, r, p.cell(5, pickedRow));
    t.set(C_Conn_Point_T_O, r, p.cell(6, pickedRow));
    t.set(C_Dim_Header_T_O, r, p.cell(8, pickedRow));
    t.set(C_Dim_Header_O_T, r, p.cell(7, pickedRow));
    // A key from values that do not fit it is not imported, and none is left from before.
    const std::string refused = picker.Identity_Error();
    if (!refused.empty()) {
        t.set(C_Electronic_Key, r, "");
        show_error(refused);
    }
    const std::string key = picker.Electronic_Key();
    // After a refused identity value the key is empty, so the cell cleared above stays blank.
    if (!key.empty()) t.set(C_Electronic_Key, r, key);
    // Text and slot are cleared before decoding, so the early returns below leave no data from an
    // earlier use of this row.
    t.set(C_Data_Segment, r, "");
    auto& slot = ArrTargetConf[static_cast<size_t>(r - 1)];
    slot.reset();
    const TConnData& conn = picker.List_Conn[static_cast<size_t>(pickedRow - 1)];
    std::optional<TTargetConfig> tc = decode_conn_config(picker, conn);
    if (!tc) return true;
    if (!tc->Within_Bounds()) {
        show_error(too_large_text(conn));
        return true;
    }
    // The text is built before the move, which leaves tc without its contents.
    t.set(C_Data_Segment, r, tc->GetConfigStrData());
    slot = std::move(tc);
    return true;
}

// Gives nullptr for a row outside the table as well as for one without a configuration. The
// pointer leads into the slot, so it must not be kept across a delete, insert, import or save.
const TTargetConfig* EtherNetIP_Master_Access::Config(int r) const {
    if (r < 1 || r > Slaves) return nullptr;
    const auto& slot = ArrTargetConf[static_cast<size_t>(r - 1)];
    return slot ? &*slot : nullptr;
}

// Members are matched by position and only their values are taken over; names, types and limits
// stay those of the row. A row without a configuration is left alone.
void EtherNetIP_Master_Access::Take_Values(int r, const TTargetConfig& edited) {
    if (r < 1 || r > Slaves || !ArrTargetConf[static_cast<size_t>(r - 1)]) return;
    TTargetConfig& own = *ArrTargetConf[static_cast<size_t>(r - 1)];
    const size_t n = std::min(own.ListParamObject.size(), edited.ListParamObject.size());
    for (size_t k = 0; k < n; ++k) {
        TTC_ParamObj& m = own.ListParamObject[k];
        if (m.Is_Real()) m.ValueReal = edited.ListParamObject[k].ValueReal;
        else m.Value = edited.ListParamObject[k].Value;
    }
    // The data segment cell is built from the configuration, so it has to be set again after the
    // values change.
    table().set(C_Data_Segment, r, own.GetConfigStrData());
}

// Runs the same decoding as the dialog without a window. A file without connections gives a single
// NONE line. Otherwise each connection gives three lines, CONN, KEY and DATA, so two connections
// make six lines, or seven when an ERROR line about the identity comes first.
std::vector<std::string> Import_EDS_Lines(const std::filesystem::path& file) {
    EDS_Picker picker;
    picker.EDS_FileName = file.string();
    std::vector<std::string> lines;
    // A message as one line: its lines joined by tabs.
    auto message_line = [&](const char* tag, std::string text) {
        for (auto& c : text)
            if (c == '\n') c = '\t';
        lines.push_back(tag + text);
    };
    if (!picker.Read()) {
        message_line("NONE\t", picker.No_Connection_Text());
        return lines;
    }
    if (const std::string refused = picker.Identity_Error(); !refused.empty()) message_line("ERROR\t", refused);
    // The key belongs to the device, so each connection repeats the same one.
    const std::string key = picker.Electronic_Key();
    for (size_t k = 0; k < picker.List_Conn.size(); ++k) {
        const int row = static_cast<int>(k) + 1;
        std::string conn = "CONN";
        for (int c = 0; c < picker.ACG.TotalColumns(); ++c) conn += "\t" + picker.ACG.cell(c, row);
        lines.push_back(conn);
        lines.push_back("KEY\t" + key);
        const std::optional<TTargetConfig> tc = decode_conn_config(picker, picker.List_Conn[k]);
        // The DATA line is written even when there is no configuration or it is too large, with an
        // empty field, so the groups of three stay complete.
        lines.push_back("DATA\t" + (tc && tc->Within_Bounds() ? tc->GetConfigStrData() : std::string()));
    }
    return lines;
}

TVK_HEADLESS_CHECK(TFEtherNetIP_Master_Access, headless::Check_Editor<EtherNetIP_Master_Access>);
TVK_HEADLESS_IMPORT(eds, Import_EDS_Lines);

}  // namespace tvk
