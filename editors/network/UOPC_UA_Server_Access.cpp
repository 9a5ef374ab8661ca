/*
 * Edits the variables a device offers through its own OPC UA server and keeps them in an XML file.
 * The Type cell governs a row: it decides whether the row is in use, and through VarSetLength it
 * sets the length and whether that can be typed. Edits, pastes and loading all go through that
 * rule, and the latter two then put their own length back. Load and Save share one list of column
 * and attribute pairs, so a change there affects both directions.
 */
#include "editors/network/UOPC_UA_Server_Access.h"

#include "platform/Error.h"
#include "shell/Headless.h"
#include "platform/Xml.h"
#include "shell/ProjectFile.h"
#include "shell/TextFormat.h"
#include "shell/ULanguage.h"
#include "shell/UComon.h"

namespace tvk {

namespace {

struct Length_Rule {
    const char* type;
    const char* length;
    bool editable;
};

// The type texts must equal those in VarType character for character, since VarSetLength compares
// them exactly. Numeric types have a fixed length; the two string types start at 10 and stay open
// to typing.
constexpr Length_Rule Length_Rules[] = {
    {"Boolean", "1", false}, {"Signed Byte", "1", false}, {"Byte", "1", false},   {"Int16", "2", false},
    {"UInt16", "2", false},  {"Int32", "4", false},       {"UInt32", "4", false}, {"Float", "4", false},
    {"Int64", "8", false},   {"UInt64", "8", false},      {"Double", "8", false}, {"String", "10", true},
    {"ByteString", "10", true},
};

// The attributes of the columns 2 to 7, in the file's order after "Enable".
const std::vector<AttrBinding>& text_bindings() {
    // Enable is absent because it is a tick, not a cell text; Load and Save handle it themselves.
    static const std::vector<AttrBinding> b = {
        {OPC_UA_Server_Access::Col_Type, "Type", true, ""},
        {OPC_UA_Server_Access::Col_Position, "Position", true, ""},
        {OPC_UA_Server_Access::Col_Length, "Length", true, ""},
        {OPC_UA_Server_Access::Col_Name, "Name", true, ""},
        {OPC_UA_Server_Access::Col_RW, "ReadWrite", true, ""},
        {OPC_UA_Server_Access::Col_Mnemonic, "Mnemonic", true, ""},
    };
    return b;
}

}  // namespace

OPC_UA_Server_Access::OPC_UA_Server_Access() {
    clientWidth = 1200;
    clientHeight = 337;
    VarType = {"Boolean", "Signed Byte", "Byte",   "Int16", "UInt16", "Int32",     "UInt32",
               "Int64",   "UInt64",      "Float",  "Double", "String", "ByteString"};
    RWType = {"Read Only", "Read/Write"};
    GridDef g;
    g.name = "ASG";
    g.stringGrid = true;
    g.enableCol = Col_Enable;
    g.keyCol = Col_Type;
    // The grid has to be in the list before the two calls below, which reach it as grids[0].
    grids.push_back(std::move(g));
    Set_Lang();
    Init_Table();
}

void OPC_UA_Server_Access::Init_Table() {
    auto col = [](int width, CellKind kind = CellKind::Text, ItemList items = nullptr) {
        ColumnSpec c;
        c.width = width;
        c.kind = kind;
        c.items = std::move(items);
        return c;
    };
    // Assigning a new table below would lose the headers, so they are carried over. The double
    // bound in the copying loop covers an old table with fewer columns.
    std::vector<std::string> headers;
    CellTable& t = ASG();
    for (int c = 0; c < t.TotalColumns(); ++c) headers.push_back(t.column(c).header);
    // Row 0 is the header, so 250 variables take 251 rows, numbered 1 to 250 below it.
    t = CellTable(Var_Rows + 1, {col(40), col(50), col(120, CellKind::Combo, Make_Items(VarType)), col(100), col(100),
                                 col(280), col(100, CellKind::Combo, Make_Items(RWType)), col(280)});
    for (int c = 0; c < t.TotalColumns() && c < static_cast<int>(headers.size()); ++c) t.column(c).header = headers[c];
    const std::pair<int, std::uint32_t> colors[] = {{1, 0xFFD8B0}, {2, 0xE0FAFE}, {3, 0xA8FFA8}, {4, 0xA8FFA8},
                                                    {5, 0xFCD6F4}, {6, 0xFCD6F4}, {7, 0xFFFFFF}};
    for (const auto& [c, rgb] : colors) t.set_column_color(c, rgb);
    t.set_check_cells(Col_Enable);
    Reset();
}

void OPC_UA_Server_Access::Set_Lang() {
    set_block_texts(4700);
    grids[0].deleteTextIndex = -1;
    if (ASG().TotalColumns() > 0) set_headers(0, {4714, 4715, 4716, 4717, 4718, 4719, 4729, 4720}, {});
}

std::filesystem::path OPC_UA_Server_Access::File() const { return File_OPC_UA_Server; }

// Numbers, ticked Enable boxes, empty cells; a Length made read-only by a type of an earlier
// showing is typed into again.
void OPC_UA_Server_Access::Reset() { ASG().reset_rule_rows(Col_Enable); }

bool OPC_UA_Server_Access::In_Use(int r) const { return !Trim(ASG().cell(Col_Type, r)).empty(); }

// Choosing "Int32" writes 4 and locks the Length cell; "String" writes 10 and unlocks it. A type
// without a rule leaves the length and its lock untouched.
void OPC_UA_Server_Access::VarSetLength(const std::string& ASelection, int /*ACol*/, int ARow) {
    CellTable& t = ASG();
    for (const Length_Rule& rule : Length_Rules) {
        if (ASelection != rule.type) continue;
        t.set(Col_Length, ARow, rule.length);
        t.at(Col_Length, ARow).readOnly = !rule.editable;
        break;
    }
    // Only an empty access cell gets the default, so a choice already made survives a change of
    // type.
    if (t.cell(Col_RW, ARow).empty()) t.set(Col_RW, ARow, "Read/Write");
}

void OPC_UA_Server_Access::Cell_Edited(int, int col, int row) {
    if (col == Col_Type) VarSetLength(ASG().cell(Col_Type, row), col, row);
}

void OPC_UA_Server_Access::After_Paste(int, int row) {
    CellTable& t = ASG();
    // Kept aside because VarSetLength overwrites it: a pasted "String" row with length 32 would
    // otherwise fall back to 10. The call is still needed for the lock and the access default.
    const std::string length = t.cell(Col_Length, row);
    VarSetLength(t.cell(Col_Type, row), Col_Type, row);
    t.set(Col_Length, row, length);
}

bool OPC_UA_Server_Access::Controllo_dati() {
    const CellTable& t = ASG();
    for (int r = 1; r < t.RowCount(); ++r) {
        // Rows without a type or with Enable unticked are not checked, so a variable that is
        // switched off may hold any position.
        if (!In_Use(r) || !t.at(Col_Enable, r).checked) continue;
        // The fallback of -1 lets text that is no number fail the same range test; 0 to 1999 pass.
        // The first bad row ends the check and is named in the message.
        const int p = Str_To_Int(t.cell(Col_Position, r), -1);
        if (p < 0 || p > Max_Position) return fail(Format_Numbers(T(4727), {r, Max_Position}));
    }
    return true;
}

std::string OPC_UA_Server_Access::Delete_Question(int, int row) const { return Format_Numbers(T(4728), {row}); }

void OPC_UA_Server_Access::Load() {
    pugi::xml_document doc;
    // Without a file the table stays as it is.
    if (load_project(doc, File()) == LoadResult::Missing) return;
    pugi::xml_node vars = xml::first_node(doc).child("OPC_UA_Server_Variables");
    CellTable& t = ASG();
    int r = 1;
    for (pugi::xml_node n = vars.first_child(); n; n = n.next_sibling()) {
        // Comments and other non-element nodes take up no table row.
        if (n.type() != pugi::node_element) continue;
        // Reached by the 251st element: the load fails with an error rather than dropping
        // variables silently. The rows before it are already in the table.
        if (r >= t.RowCount())
            throw Error(Beyond_Bound_Reason("\"OPC_UA_Server_Variables\"", Var_Rows, "variables"));
        // Only an exact "N" unticks the row; a missing attribute counts as enabled.
        t.at(Col_Enable, r).checked = std::string(n.attribute("Enable").value()) != "N";
        t.set(Col_Type, r, n.attribute("Type").value());
        // Has to run before the attributes are copied, so that the file's length has the last
        // word: a "String" row with Length 40 first gets 10, then 40.
        VarSetLength(t.cell(Col_Type, r), Col_Type, r);
        for (const auto& b : text_bindings()) {
            if (b.col == Col_Type) continue;
            // A row without a Length keeps the length of its type.
            if (pugi::xml_attribute a = n.attribute(b.attr.c_str())) t.set(b.col, r, a.value());
            else if (b.col != Col_Length) t.set(b.col, r, "");
        }
        ++r;
    }
}

void OPC_UA_Server_Access::Save() {
    ProjectWriter w("OPC_UA_Server", "SW_VERSION = 1.000");
    pugi::xml_node vars = w.root().append_child("OPC_UA_Server_Variables");
    const CellTable& t = ASG();
    // Writing ends at the first row without a type, so the rows in the file are contiguous and
    // Load can number them from 1.
    for (int r = 1; r < t.RowCount() && In_Use(r); ++r) {
        pugi::xml_node row = vars.append_child("row");
        row.append_attribute("Enable").set_value(t.at(Col_Enable, r).checked ? "Y" : "N");
        // Empty cells are written too, as empty attributes, so on loading an emptied Length stays
        // empty and does not return to its type's default.
        for (const auto& b : text_bindings()) row.append_attribute(b.attr.c_str()).set_value(t.cell(b.col, r).c_str());
    }
    w.save(File());
}

TVK_HEADLESS_CHECK(TFOPC_UA_Server_Access, headless::Check_Editor<OPC_UA_Server_Access>);

}  // namespace tvk
