/*
 * Edits the OPC UA servers that the device's client connects to and the variables read from and
 * written to each of them. OPC_UA_Server_List is the real data; the server table only displays it,
 * while the two variable tables are edited in place and show one server at a time. Shown_Server
 * tells whose variables those tables hold, and Server_Row which server is selected. Actions
 * therefore begin with Store_Tables, which brings the edits into the lists, then change the lists,
 * and then show them again. Load and Save work on the lists alone.
 */
#include "editors/network/UOPC_UA_Client_Access.h"

#include "editors/network/UOPC_UA_Add_Server.h"
#include "editors/network/UOPC_UA_Scan_Server.h"
#include "platform/Error.h"
#include "shell/Headless.h"
#include "platform/UiServices.h"
#include "platform/Xml.h"
#include "shell/OpcUaSnmpConverters.h"
#include "shell/ProjectFile.h"
#include "shell/TextFormat.h"
#include "shell/ULanguage.h"
#include "shell/UComon.h"

#include <algorithm>
#include <limits>
#include <map>

namespace tvk {

namespace {

// One row more than there can be variables, because row 0 is the header.
constexpr int Var_Rows = OPC_UA_Max_Vars + 1;
// Stands in the server table for a password or key that is set. The table is read-only and its
// cells are not read back, so this text cannot replace the real value.
const char* const Masked = "********";

ColumnSpec column(int width, CellKind kind = CellKind::Text, ItemList items = nullptr) {
    ColumnSpec c;
    c.width = width;
    c.kind = kind;
    c.items = std::move(items);
    return c;
}

ItemList node_type_items() {
    static const ItemList items = Make_Items({"Numeric", "String", "Guid", "ByteString"});
    return items;
}

// The choices come from OPC_UA_Data_Types, the same table that GetLenVarType takes the sizes from,
// so a type added there appears here too.
ItemList var_type_items() {
    static const ItemList items = [] {
        std::vector<std::string> v;
        for (const auto& t : OPC_UA_Data_Types) v.push_back(t.text);
        return Make_Items(std::move(v));
    }();
    return items;
}

// Columns 0 to 6, the same in both variable tables.
std::vector<ColumnSpec> common_columns() {
    return {column(40),
            column(50, CellKind::Check),
            column(100),
            column(90, CellKind::Combo, node_type_items()),
            column(100),
            column(90, CellKind::Combo, var_type_items()),
            column(120)};
}

void color_columns(CellTable& t, std::initializer_list<std::pair<int, std::uint32_t>> colors) {
    for (const auto& [c, rgb] : colors) t.set_column_color(c, rgb);
}

std::string yn(bool b) { return b ? "Y" : "N"; }

// Takes an index counted from 0; -1, used for no server, and an index past the end both give
// false.
bool in_list(const std::vector<std::unique_ptr<TOPC_UA_Server>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size());
}

// A whole number of a check, -1 when the text is not one.
int number(const std::string& s) { return Str_To_Int(s, -1); }

// The variables of one list, at most OPC_UA_Max_Vars of them; false when the section holds more.
bool read_vars(pugi::xml_node section, OPC_UA_Var_List& list) {
    for (pugi::xml_node n = section.first_child(); n; n = n.next_sibling()) {
        // Comments and other nodes that are not elements are skipped and do not count towards the
        // limit.
        if (n.type() != pugi::node_element) continue;
        // Tested before adding, so a section with exactly OPC_UA_Max_Vars elements is read whole
        // and gives true; one element more gives false, with the first OPC_UA_Max_Vars kept.
        if (static_cast<int>(list.size()) >= OPC_UA_Max_Vars) return false;
        auto v = std::make_unique<TOPC_UA_Variable>();
        v->Enable = std::string(n.attribute("Enable").value()) == "1";
        v->DispalyName = n.attribute("DisplayName").value();
        v->NodeType(n.attribute("NodeType").value());
        v->NodeID(n.attribute("NodeID").value());
        v->VarType(n.attribute("VarType").value());
        v->nameSpaceIndex = static_cast<std::uint16_t>(Str_To_Int(n.attribute("NameSpaceIndex").value(), 0));
        // The file holds the triggers as 1 or 0, while in memory they are the Y or N of a check
        // cell; whatever is not 1 becomes N.
        v->OnChange = yn(std::string(n.attribute("OnChange").value()) == "1");
        v->OnCMD = yn(std::string(n.attribute("OnCMD").value()) == "1");
        v->OnTimer = yn(std::string(n.attribute("OnTimer").value()) == "1");
        v->Time = n.attribute("Time").value();
        v->Position = n.attribute("Position").value();
        v->Mnemonic = n.attribute("Mnemonic").value();
        list.push_back(std::move(v));
    }
    return true;
}

// The texts a variable shows in its table, column 1 first: the columns both tables share, then
// the read table's Time, Position and Mnemonic or the write table's triggers, Time, Position and
// Mnemonic.
std::vector<std::string> shown_cells(const TOPC_UA_Variable& v, bool read) {
    // The order and number of these texts must match columns 1 onwards of the table: 6 + 3 = 9 for
    // reading, 6 + 6 = 12 for writing. save_table compares them with row_cells, so a mismatch
    // would make each row look edited.
    std::vector<std::string> cells = {yn(v.Enable), v.DispalyName, v.NodeType(), v.NodeID(), v.VarType(),
                                      std::to_string(v.nameSpaceIndex)};
    if (read) cells.insert(cells.end(), {v.Time, v.Position, v.Mnemonic});
    else cells.insert(cells.end(), {v.OnChange, v.OnCMD, v.OnTimer, v.Time, v.Position, v.Mnemonic});
    return cells;
}

std::vector<std::string> row_cells(const CellTable& t, int r) {
    std::vector<std::string> cells;
    // Column 0 is left out because shown_cells has no text for it; with it the two could never be
    // equal.
    for (int c = 1; c < t.TotalColumns(); ++c) cells.push_back(t.cell(c, r));
    return cells;
}

// A variable made from the cells of row r. One without a display name takes the text of its node
// identifier, as a scanned one does.
std::unique_ptr<TOPC_UA_Variable> variable_from_row(const CellTable& t, int r, bool read) {
    using A = OPC_UA_Client_Access;
    auto v = std::make_unique<TOPC_UA_Variable>();
    v->Enable = t.is_checked(A::Col_Enable, r);
    v->NodeType(t.cell(A::Col_Node_Type, r));
    v->NodeID(t.cell(A::Col_Node_Id, r));
    v->VarType(t.cell(A::Col_Var_Type, r));
    // The node identifier has to be set before this line, since an empty name is filled from what
    // NodeID gives back.
    v->DispalyName = t.cell(A::Col_Name, r).empty() ? v->NodeID() : t.cell(A::Col_Name, r);
    v->nameSpaceIndex = static_cast<std::uint16_t>(Str_To_Int(t.cell(A::Col_NS, r), 0));
    if (read) {
        // The read table has no trigger columns, so a row typed or changed there gets all three
        // switched off.
        v->OnChange = v->OnCMD = v->OnTimer = "N";
        v->Time = t.cell(A::R_Time, r);
        v->Position = t.cell(A::R_Position, r);
        v->Mnemonic = t.cell(A::R_Mnemonic, r);
    } else {
        v->OnChange = t.cell(A::W_On_Change, r);
        v->OnCMD = t.cell(A::W_On_CMD, r);
        v->OnTimer = t.cell(A::W_On_Timer, r);
        v->Time = t.cell(A::W_Time, r);
        v->Position = t.cell(A::W_Position, r);
        v->Mnemonic = t.cell(A::W_Mnemonic, r);
    }
    return v;
}

void write_vars(pugi::xml_node section, const OPC_UA_Var_List& list) {
    // Turns the Y or N kept in memory back into the 1 or 0 that read_vars compares with.
    auto flag = [](const std::string& s) { return Ticked_Text(s) ? "1" : "0"; };
    for (const auto& v : list) {
        pugi::xml_node n = section.append_child("Variable");
        n.append_attribute("Enable").set_value(v->Enable ? "1" : "0");
        n.append_attribute("DisplayName").set_value(v->DispalyName.c_str());
        n.append_attribute("NodeType").set_value(v->NodeType().c_str());
        n.append_attribute("NodeID").set_value(v->NodeID().c_str());
        n.append_attribute("VarType").set_value(v->VarType().c_str());
        n.append_attribute("NameSpaceIndex").set_value(std::to_string(v->nameSpaceIndex).c_str());
        n.append_attribute("OnChange").set_value(flag(v->OnChange));
        n.append_attribute("OnCMD").set_value(flag(v->OnCMD));
        n.append_attribute("OnTimer").set_value(flag(v->OnTimer));
        n.append_attribute("Time").set_value(v->Time.c_str());
        n.append_attribute("Position").set_value(v->Position.c_str());
        n.append_attribute("Mnemonic").set_value(v->Mnemonic.c_str());
    }
}

}  // namespace

OPC_UA_Client_Access::OPC_UA_Client_Access() {
    clientWidth = 1150;
    clientHeight = 660;

    // Two rows are the least this table has: the header and one row, which stays blank while there
    // is no server.
    ACG_OPC_UA_Server = CellTable(2, {column(40), column(50), column(200), column(100), column(100), column(90),
                                      column(100), column(100), column(100), column(100), column(140)});
    // Servers are changed through the dialog only, where the entries are checked and the secrets
    // can be handled unmasked.
    for (int c = 1; c < ACG_OPC_UA_Server.TotalColumns(); ++c) ACG_OPC_UA_Server.column(c).readOnly = true;
    color_columns(ACG_OPC_UA_Server, {{1, 0xFFD8B0}, {2, 0xE0FAFE}, {3, 0xE0FAFE}, {4, 0xFFFFA8}, {5, 0xFFFFA8},
                                      {6, 0xA8FFA8}, {7, 0xA8FFA8}, {8, 0xFCD6F4}, {9, 0xFCD6F4}, {10, 0xFFFFFF}});

    GridDef read;
    read.name = "ACG_OPC_UA_Var_R";
    auto rc = common_columns();
    // Columns 7 to 9: time, position and mnemonic.
    for (int w : {80, 70, 187}) rc.push_back(column(w));
    read.table = CellTable(Var_Rows, std::move(rc));
    read.keyCol = Col_Name;
    read.deleteTextIndex = 4393;
    color_columns(read.table, {{1, 0xFFD8B0}, {2, 0xE0FAFE}, {3, 0xE0FAFE}, {4, 0xE0FAFE}, {5, 0xE0FAFE},
                               {6, 0xE0FAFE}, {7, 0xA5FEEC}, {8, 0xA5FEEC}, {9, 0xA5FEEC}});
    // The grids are found by Grid_Read and Grid_Write, so the order in which the two are added has
    // to agree with those indexes.
    grids.push_back(std::move(read));

    GridDef write;
    write.name = "ACG_OPC_UA_Var_W";
    auto wc = common_columns();
    // Columns 7 to 9 are the triggers, on change, on command and on timer, which push time,
    // position and mnemonic to columns 10 to 12. shown_cells and variable_from_row rely on this
    // order.
    wc.push_back(column(68, CellKind::Check));
    wc.push_back(column(52, CellKind::Check));
    wc.push_back(column(70, CellKind::Check));
    for (int w : {80, 70, 182}) wc.push_back(column(w));
    write.table = CellTable(Var_Rows, std::move(wc));
    write.keyCol = Col_Name;
    write.deleteTextIndex = 4393;
    color_columns(write.table, {{1, 0xFFD8B0}, {2, 0xE0FAFE}, {3, 0xE0FAFE}, {4, 0xE0FAFE}, {5, 0xE0FAFE},
                                {6, 0xE0FAFE}, {7, 0xA8FFA8}, {8, 0xA8FFA8}, {9, 0xA8FFA8}, {10, 0xA8FFA8},
                                {11, 0xFCD6F4}, {12, 0xFFFFFF}});
    grids.push_back(std::move(write));
    grids[Grid_Read].tabCaption = "Variables in Read";
    grids[Grid_Write].tabCaption = "Variables in Write";
    Set_Lang();
    // Calls the base version by name: the server table and the list are still new here, so the
    // clearing that this class adds is not needed.
    RuleEditor::Reset();
}

std::filesystem::path OPC_UA_Client_Access::File() const { return File_OPC_UA_Client; }

void OPC_UA_Client_Access::Set_Lang() {
    set_standard_texts(4300, 4301, 4333, 4339);
    Own_Texts.serverTitle = T(4302);
    Own_Texts.varsTitle = T(4332);
    Own_Texts.add = {T(4303), T(4307)};
    Own_Texts.modify = {T(4304), T(4308)};
    Own_Texts.del = {T(4305), T(4309)};
    Own_Texts.scan = {T(4306), T(4310)};
    // Header texts lie in sequence, 4311 for column 0 up to 4321 for column 10; the ten hints that
    // follow belong to columns 1 to 10.
    for (int c = 0; c <= 10; ++c) ACG_OPC_UA_Server.column(c).header = T(4311 + c);
    Hint_Server_List.clear();
    for (int i = 4322; i <= 4331; ++i) Hint_Server_List.push_back(T(i));
    set_headers(Grid_Read, {4345, 4346, 4347, 4348, 4349, 4350, 4351, 4352, 4353, 4354},
                {4355, 4356, 4357, 4358, 4359, 4360, 4361, 4362, 4363});
    set_headers(Grid_Write, {4364, 4365, 4366, 4367, 4368, 4369, 4370, 4371, 4372, 4373, 4374, 4375, 4376},
                {4377, 4378, 4379, 4380, 4381, 4382, 4384, 4383, 4385, 4386, 4387, 4388});
}

// Server_Row counts from 1 and the list from 0. With no servers Server_Row is still 1, index 0 is
// not in the list and the result is null, so callers have to test it. The list owns the server,
// and the pointer is good only until that server is erased.
TOPC_UA_Server* OPC_UA_Client_Access::Selected_Server() {
    const int i = Server_Row - 1;
    return in_list(OPC_UA_Server_List, i) ? OPC_UA_Server_List[static_cast<size_t>(i)].get() : nullptr;
}

void OPC_UA_Client_Access::Reset() {
    ACG_OPC_UA_Server.SetRowCount(2);
    for (int c = 0; c < ACG_OPC_UA_Server.TotalColumns(); ++c) ACG_OPC_UA_Server.set(c, 1, "");
    RuleEditor::Reset();
    // Besides emptying the list this sets Shown_Server to -1, so a later Store_Tables finds no
    // server to write the cleared tables into.
    Delete_Server_Var_OPC_UA();
}

// The server list is shown before the variables because it brings Server_Row into range, and the
// variables shown are those of that row. Edits not yet stored are replaced by what the lists hold.
void OPC_UA_Client_Access::Show() {
    RuleEditor::Show();
    Server_Row = 1;
    Show_OPC_UA_Server_List();
    Show_OPC_UA_Var_List();
}

// Servers are appended to OPC_UA_Server_List, which is not emptied here, so it has to be empty
// beforehand if it is to mirror the file. A missing file leaves it as it is. The tables are not
// touched; Show fills them.
void OPC_UA_Client_Access::Load() {
    pugi::xml_document doc;
    if (load_project(doc, File()) == LoadResult::Missing) return;
    pugi::xml_node list = doc.child("OPC_UA_Client").child("OPC_UA_Server_List");
    // A list beyond its table is cut, and the lists and servers after it are loaded all the same.
    LoadReport report;
    for (pugi::xml_node n = list.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        if (OPC_UA_Server_List.size() >= static_cast<size_t>(OPC_UA_Max_Servers)) {
            report.note(Beyond_Bound_Reason("\"OPC_UA_Server_List\"", OPC_UA_Max_Servers, "servers"));
            break;
        }
        auto s = std::make_unique<TOPC_UA_Server>();
        s->Enable = std::string(n.attribute("Enable").value()) == "1";
        s->ServerAddress = n.attribute("ServerAddress").value();
        s->Authorization = n.attribute("Authorization").value();
        s->UserName = n.attribute("UserName").value();
        s->Password = n.attribute("Password").value();
        s->Certificate = n.attribute("Certificate").value();
        s->PrivateKey = n.attribute("PrivateKey").value();
        s->SecurityType = n.attribute("SecurityType").value();
        s->SecurityPolicy = n.attribute("SecurityPolicy").value();
        s->Mnemonic = n.attribute("Mnemonic").value();
        // Taken before the pointer is moved away. The server itself stays where it is on the heap,
        // so the reference remains good once the list owns it.
        TOPC_UA_Server& server = *s;
        OPC_UA_Server_List.push_back(std::move(s));
        pugi::xml_node vars = n.child("OPC_UA_Variables");
        const std::pair<const char*, OPC_UA_Var_List*> lists[] = {{"OPC_UA_Read_Var", &server.Var_List_R},
                                                                  {"OPC_UA_Write_Var", &server.Var_List_W}};
        // The server is already in the list, so the size of the list is its number counted from 1,
        // as the report names it.
        for (const auto& [name, l] : lists)
            if (!read_vars(vars.child(name), *l))
                report.note(Beyond_Bound_Reason("\"" + std::string(name) + "\" of server " +
                                                    std::to_string(OPC_UA_Server_List.size()),
                                                OPC_UA_Max_Vars, "variables"));
    }
    report.finish(File());
}

// Writes the lists, not the tables. Edits still in the variable tables reach the file only when
// Store_Tables ran before, as it does in Controllo_dati.
void OPC_UA_Client_Access::Save() {
    ProjectWriter w("OPC_UA_Client", "");
    pugi::xml_node list = w.root().append_child("OPC_UA_Server_List");
    for (const auto& s : OPC_UA_Server_List) {
        pugi::xml_node n = list.append_child("OPC_UA_Server");
        n.append_attribute("Enable").set_value(s->Enable ? "1" : "0");
        const std::pair<const char*, const std::string*> texts[] = {
            {"ServerAddress", &s->ServerAddress}, {"Authorization", &s->Authorization},
            {"UserName", &s->UserName},           {"Password", &s->Password},
            {"Certificate", &s->Certificate},     {"PrivateKey", &s->PrivateKey},
            {"SecurityType", &s->SecurityType},   {"SecurityPolicy", &s->SecurityPolicy},
            {"Mnemonic", &s->Mnemonic}};
        for (const auto& [name, value] : texts) n.append_attribute(name).set_value(value->c_str());
        pugi::xml_node vars = n.append_child("OPC_UA_Variables");
        write_vars(vars.append_child("OPC_UA_Read_Var"), s->Var_List_R);
        write_vars(vars.append_child("OPC_UA_Write_Var"), s->Var_List_W);
    }
    // The file holds the passwords and private keys of the servers.
    w.set_owner_only();
    w.save(File());
}

// With Shown_Server at -1 the variable tables belong to no server, and storing them does nothing
// until Show_OPC_UA_Var_List pairs them with one again.
void OPC_UA_Client_Access::Delete_Server_Var_OPC_UA() {
    while (!OPC_UA_Server_List.empty()) OPC_UA_Server_List.pop_back();
    Shown_Server = -1;
}

void OPC_UA_Client_Access::Show_OPC_UA_Server_List() {
    CellTable& t = ACG_OPC_UA_Server;
    const int n = static_cast<int>(OPC_UA_Server_List.size());
    // Three servers give four rows, and none gives two, the header and one row that the next line
    // blanks.
    t.SetRowCount(std::max(n, 1) + 1);
    for (int c = 0; c < t.TotalColumns(); ++c) t.set(c, 1, "");
    for (int i = 0; i < n; ++i) {
        const TOPC_UA_Server& s = *OPC_UA_Server_List[static_cast<size_t>(i)];
        const int r = i + 1;
        // One text for each column from 0 to 10; the loop below indexes this array by column, so a
        // new column needs a new entry here.
        const std::string cells[] = {std::to_string(r),  yn(s.Enable),
                                     s.ServerAddress,    s.Authorization,
                                     s.UserName,         s.Password.empty() ? "" : Masked,
                                     s.Certificate,      s.PrivateKey.empty() ? "" : Masked,
                                     s.SecurityType,     s.SecurityPolicy,
                                     s.Mnemonic};
        for (int c = 0; c < t.TotalColumns(); ++c) t.set(c, r, cells[c]);
    }
    // The list may have become shorter: with Server_Row 3 and two servers left there are three
    // rows, so the selection moves up to row 2.
    Server_Row = std::clamp(Server_Row, 1, t.RowCount() - 1);
}

void OPC_UA_Client_Access::Erase_OPC_UA_Var_R_List() { Read_Table().reset_rule_rows(Col_Enable); }
void OPC_UA_Client_Access::Erase_OPC_UA_Var_W_List() { Write_Table().reset_rule_rows(Col_Enable); }

void OPC_UA_Client_Access::Show_OPC_UA_Var_List() {
    // Both tables are emptied first, so rows of the server shown before do not remain below a
    // shorter list, and nothing is left when no server is selected.
    Erase_OPC_UA_Var_R_List();
    Erase_OPC_UA_Var_W_List();
    TOPC_UA_Server* s = Selected_Server();
    // Recorded together with the filling of the tables, so that save_table later writes them into
    // the server they were filled from, even if Server_Row has changed meanwhile.
    Shown_Server = s ? Server_Row - 1 : -1;
    if (!s) return;
    auto show = [](CellTable& t, const OPC_UA_Var_List& list, bool read) {
        // Variable i goes into row i + 1, below the header, and the loop ends at the last row of
        // the table.
        for (size_t i = 0; i < list.size() && static_cast<int>(i) + 1 < t.RowCount(); ++i) {
            const std::vector<std::string> cells = shown_cells(*list[i], read);
            for (size_t c = 0; c < cells.size(); ++c) t.set(static_cast<int>(c) + 1, static_cast<int>(i) + 1, cells[c]);
        }
    };
    show(Read_Table(), s->Var_List_R, true);
    show(Write_Table(), s->Var_List_W, false);
}

// Storing never changes what the user did not edit: a row that still shows a variable of the list
// as it stands keeps that variable whole (with the read triggers, which the read table does not
// show), so a table not edited since it was shown leaves its list as it was. The other rows, up
// to the last one in use, become variables made from their cells.
void OPC_UA_Client_Access::save_table(int grid, int Ind_Server) {
    // With Shown_Server at -1 this returns at once, which is why Store_Tables may be called at any
    // time, even with no server at all.
    if (!in_list(OPC_UA_Server_List, Ind_Server)) return;
    TOPC_UA_Server& s = *OPC_UA_Server_List[static_cast<size_t>(Ind_Server)];
    const bool read = grid == Grid_Read;
    OPC_UA_Var_List& list = read ? s.Var_List_R : s.Var_List_W;
    const CellTable& t = grids[static_cast<size_t>(grid)].table;
    std::map<std::vector<std::string>, std::vector<size_t>> unedited;   // shown cells -> positions, last first
    // Variables that look the same share one entry. Going from the end puts the first position
    // last in the vector, where back() takes it: for a list A, B, A the entry of A is {2, 0}, so
    // the first row showing A gets variable 0 and the next one variable 2.
    for (size_t i = list.size(); i-- > 0;) unedited[shown_cells(*list[i], read)].push_back(i);
    // Only the blank rows at the end are dropped. With rows 1 and 3 in use, row 2 becomes a
    // variable as well, so the row numbers and the positions in the list stay the same.
    int last = t.RowCount() - 1;
    while (last >= 1 && t.row_blank(last)) --last;
    OPC_UA_Var_List stored;
    for (int r = 1; r <= last; ++r) {
        auto it = unedited.find(row_cells(t, r));
        // The second test matters when a row was duplicated: once all variables with these texts
        // are handed out, a further copy is made from its cells.
        if (it == unedited.end() || it->second.empty()) {
            stored.push_back(variable_from_row(t, r, read));
            continue;
        }
        // Moving leaves a null pointer in the old list, so from here on that list must not be read
        // until it is replaced below. Removing the position in the next step ensures that no
        // variable is taken twice.
        stored.push_back(std::move(list[it->second.back()]));
        it->second.pop_back();
    }
    list = std::move(stored);
}

void OPC_UA_Client_Access::Save_Variable_in_Read(int Ind_Server) { save_table(Grid_Read, Ind_Server); }
void OPC_UA_Client_Access::Save_Variable_in_Write(int Ind_Server) { save_table(Grid_Write, Ind_Server); }

// Goes by Shown_Server and not by the selection, as the tables hold the variables of the server
// they were filled from.
void OPC_UA_Client_Access::Store_Tables() {
    Save_Variable_in_Read(Shown_Server);
    Save_Variable_in_Write(Shown_Server);
}

// The tables have to be stored before they are filled for the new server, or the edits made for
// the previous one would be lost. Row 0 is the header and is ignored; a row past the end selects
// the last one.
void OPC_UA_Client_Access::Select_Server(int row) {
    if (row < 1) return;
    Store_Tables();
    Server_Row = std::min(row, ACG_OPC_UA_Server.RowCount() - 1);
    Show_OPC_UA_Var_List();
}

// Server_Dialog must be set; Modify_Server tests it before calling. The server keeps its modes as
// texts while the dialog holds item numbers, hence the conversions, which take_dialog_into turns
// round.
void OPC_UA_Client_Access::fill_dialog_from(const TOPC_UA_Server& s) {
    OPC_UA_Server_Fields& f = Server_Dialog->Fields;
    f.Enable = s.Enable;
    f.Address = s.ServerAddress;
    f.Auth = Str_To_Auth_Mode(s.Authorization);
    f.User = s.UserName;
    f.Pass = s.Password;
    f.Certificate = s.Certificate;
    f.Priv_Key = s.PrivateKey;
    f.Sec_Type = Str_To_Security_Mode(s.SecurityType);
    f.Sec_Policy = Str_To_Security_Policy(s.SecurityPolicy);
    f.Mnemonic = s.Mnemonic;
}

// Only the server's own entries are replaced. Its two variable lists are not touched, so modifying
// a server keeps its variables.
void OPC_UA_Client_Access::take_dialog_into(TOPC_UA_Server& s) {
    const OPC_UA_Server_Fields& f = Server_Dialog->Fields;
    s.Enable = f.Enable;
    s.ServerAddress = f.Address;
    Auth_Mode_To_Str(f.Auth, s.Authorization);
    s.UserName = f.User;
    s.Password = f.Pass;
    s.Certificate = f.Certificate;
    s.PrivateKey = f.Priv_Key;
    Security_Mode_To_Str(f.Sec_Type, s.SecurityType);
    Security_Policy_To_Str(f.Sec_Policy, s.SecurityPolicy);
    s.Mnemonic = f.Mnemonic;
}

void OPC_UA_Client_Access::Add_Server() {
    Store_Tables();
    if (!Server_Dialog) return;
    // Has to be set before the dialog is shown, since its Show chooses by it the caption and
    // whether the fields are cleared.
    Server_Dialog->FormType = 1;
    if (Show_Server_Dialog && Show_Server_Dialog()) {
        auto s = std::make_unique<TOPC_UA_Server>();
        take_dialog_into(*s);
        // The new server goes to the end and Server_Row stays where it was, so the selection does
        // not jump to it unless it is the first one.
        OPC_UA_Server_List.push_back(std::move(s));
    }
    Show_OPC_UA_Server_List();
    Show_OPC_UA_Var_List();
}

void OPC_UA_Client_Access::Modify_Server() {
    Store_Tables();
    if (TOPC_UA_Server* s = Server_Dialog ? Selected_Server() : nullptr) {
        Server_Dialog->FormType = 2;
        // Filled before the showing, because with FormType 2 the dialog keeps the fields it is
        // given. Only OK copies them back, so cancelling leaves the server as it was.
        fill_dialog_from(*s);
        if (Show_Server_Dialog && Show_Server_Dialog()) take_dialog_into(*s);
    }
    Show_OPC_UA_Server_List();
}

void OPC_UA_Client_Access::Delete_Server() {
    Store_Tables();
    if (!Selected_Server()) return;
    if (ui().message(T(4389), MsgIcon::Confirmation, Buttons::YesNoCancel) != Answer::Yes) return;
    // Selected_Server gave a server, so this index is in range. Deleting row 2 of three moves the
    // third server to row 2, which is then the selected one.
    OPC_UA_Server_List.erase(OPC_UA_Server_List.begin() + (Server_Row - 1));
    // The tables still hold the variables of the erased server, while its index may now belong to
    // the next one. This keeps them from being stored there until the tables are filled again.
    Shown_Server = -1;
    Show_OPC_UA_Server_List();
    Show_OPC_UA_Var_List();
}

// Hands the connection data of the selected server to the scan dialog and, after OK, puts the
// ticked variables into its lists. Edits are stored first, because the lists are extended here and
// the tables then filled from them.
void OPC_UA_Client_Access::Scan_Server() {
    Store_Tables();
    TOPC_UA_Server* s = Selected_Server();
    if (!s) {
        show_error(T(4390));
        return;
    }
    if (!Scan_Dialog) return;
    OPC_UA_Scan_Target& t = Scan_Dialog->Server;
    t.server_address = s->ServerAddress;
    t.username = s->UserName;
    t.password = s->Password;
    t.cert = s->Certificate;
    t.priv_key = s->PrivateKey;
    t.user_pass_auth_flag = Str_To_Auth_Mode(s->Authorization);
    t.security_type = Str_To_Security_Mode(s->SecurityType);
    t.security_policy = Str_To_Security_Policy(s->SecurityPolicy);
    const bool ok = Show_Scan_Dialog && Show_Scan_Dialog();
    // The secrets are not kept in the dialog beyond its showing.
    t.password.clear();
    t.priv_key.clear();
    // Comes after the clearing, so the password and the key are removed on a cancel as well.
    if (!ok) return;
    if (!Scan_Dialog->List_Var.empty()) {
        // Reading and writing go through the same steps, so each entry names its tick column, the
        // list, the question to ask and the method that adds.
        const struct {
            int col;
            OPC_UA_Var_List TOPC_UA_Server::*list;
            int question;
            void (OPC_UA_Client_Access::*add)();
        } lists[] = {{OPC_UA_Scan_Server::Col_Read, &TOPC_UA_Server::Var_List_R, 4391, &OPC_UA_Client_Access::Add_Variables_In_Read},
                     {OPC_UA_Scan_Server::Col_Write, &TOPC_UA_Server::Var_List_W, 4392, &OPC_UA_Client_Access::Add_Variables_In_Write}};
        for (const auto& l : lists) {
            bool ticked = false;
            for (int r = 1; r < Scan_Dialog->ACG_OPC_UA_Scan_Var.RowCount() && !ticked; ++r) ticked = Scan_Dialog->Ticked(l.col, r);
            OPC_UA_Var_List& list = s->*l.list;
            // There is something to ask only when variables exist and new ones are ticked. An
            // empty list is simply filled, and with no tick the call adds nothing.
            if (list.empty() || !ticked) {
                (this->*l.add)();
                continue;
            }
            // Yes appends to the existing variables, No replaces them, and Cancel leaves this list
            // alone; the loop still goes on to the other list.
            const Answer a = ui().message(T(l.question), MsgIcon::Confirmation, Buttons::YesNoCancel);
            if (a == Answer::No) list.clear();
            if (a == Answer::Yes || a == Answer::No) (this->*l.add)();
        }
    }
    Show_OPC_UA_Var_List();
}

// Appends the scanned variables ticked in scanCol to one list of the selected server. Row r of the
// scan table stands for List_Var[r - 1], and the loop ends at the shorter of the two.
void OPC_UA_Client_Access::add_scanned(int scanCol, OPC_UA_Var_List TOPC_UA_Server::*member, int leftOutText) {
    TOPC_UA_Server* s = Selected_Server();
    if (!s || !Scan_Dialog) return;
    OPC_UA_Var_List& list = s->*member;
    const CellTable& t = Scan_Dialog->ACG_OPC_UA_Scan_Var;
    int leftOut = 0;
    for (int r = 1; r < t.RowCount() && r <= static_cast<int>(Scan_Dialog->List_Var.size()); ++r) {
        if (!Scan_Dialog->Ticked(scanCol, r)) continue;
        if (static_cast<int>(list.size()) >= OPC_UA_Max_Vars) {
            // Counting goes on instead of stopping so that one message can give the total: with
            // room for 2 and 5 ticked, 2 are added and 3 reported.
            ++leftOut;
            continue;
        }
        const OPC_UA_Scanned_Var& e = Scan_Dialog->List_Var[static_cast<size_t>(r - 1)];
        auto v = std::make_unique<TOPC_UA_Variable>();
        v->Enable = true;
        v->nameSpaceIndex = e.rec.nameSpaceIndex;
        // The parts of the identifier are copied as the scan delivered them, without a detour
        // through text. Triggers, time, position and mnemonic are not set here and keep the values
        // of a new variable.
        v->identifierType = e.rec.identifierType;
        v->numeric = e.rec.numeric;
        v->guide1 = e.rec.guide1;
        v->guide2 = e.rec.guide2;
        v->guide3 = e.rec.guide3;
        std::copy(std::begin(e.rec.guide4), std::end(e.rec.guide4), v->guide4.begin());
        v->dataType = e.rec.dataType;
        v->DispalyName = e.displayName;
        v->stringname = e.stringname;
        v->byteString = e.byteString;
        list.push_back(std::move(v));
    }
    if (leftOut > 0) show_error(Format_Numbers(T(leftOutText), {leftOut, OPC_UA_Max_Vars}));
}

void OPC_UA_Client_Access::Add_Variables_In_Read() {
    add_scanned(OPC_UA_Scan_Server::Col_Read, &TOPC_UA_Server::Var_List_R, 4395);
}

void OPC_UA_Client_Access::Add_Variables_In_Write() {
    add_scanned(OPC_UA_Scan_Server::Col_Write, &TOPC_UA_Server::Var_List_W, 4396);
}

// An unknown type has length 0, so in the position sums it takes up no room.
int OPC_UA_Client_Access::GetLenVarType(const std::string& DT) {
    int i = OPC_UA_Data_Type_Index(DT);
    return i < 0 ? 0 : OPC_UA_Data_Types[static_cast<size_t>(i)].size;
}

// Finds where the selected server's variables may begin, right after those of the server in the
// row above. Row 3 looks at index 1, the second server; row 1 has none above and starts both at 0.
void OPC_UA_Client_Access::Start_Position(int& SP_Read, int& SP_Write) {
    SP_Read = 0;
    SP_Write = 0;
    if (Server_Row < 2 || !in_list(OPC_UA_Server_List, Server_Row - 2)) return;
    const TOPC_UA_Server& above = *OPC_UA_Server_List[static_cast<size_t>(Server_Row - 2)];
    auto end_of = [](const OPC_UA_Var_List& list) {
        // Takes the furthest end, not that of the last variable, as positions need not ascend:
        // position 10 with size 4 and position 2 with size 2 give 14. The wider type keeps the sum
        // from overflowing when a position is close to the largest int.
        long long end = 0;
        for (const auto& v : list)
            end = std::max(end, static_cast<long long>(Str_To_Int(v->Position, 0)) + GetLenVarType(v->VarType()));
        // A position far beyond the array stays beyond it, without overflowing the count that follows.
        return static_cast<int>(std::min<long long>(end, std::numeric_limits<int>::max() / 2));
    };
    SP_Read = end_of(above.Var_List_R);
    SP_Write = end_of(above.Var_List_W);
}

// Numbers the selected server's variables without gaps in list order, replacing positions already
// entered, whether a variable is enabled or not. Sizes 2, 4 and 1 starting from 10 give positions
// 10, 12 and 16, and reading and writing are counted separately.
void OPC_UA_Client_Access::Auto_Position() {
    Store_Tables();
    TOPC_UA_Server* s = Selected_Server();
    if (!s) return;
    if (ui().message(T(4394), MsgIcon::Confirmation, Buttons::YesNo) != Answer::Yes) return;
    int sp_read = 0, sp_write = 0;
    Start_Position(sp_read, sp_write);
    for (auto& v : s->Var_List_R) {
        v->Position = std::to_string(sp_read);
        sp_read += GetLenVarType(v->VarType());
    }
    for (auto& v : s->Var_List_W) {
        v->Position = std::to_string(sp_write);
        sp_write += GetLenVarType(v->VarType());
    }
    Show_OPC_UA_Var_List();
}

bool OPC_UA_Client_Access::Controllo_dati() {
    // The check reads only the lists, so the edits in the tables have to be stored first or they
    // would go unchecked.
    Store_Tables();
    return Controllo_Dati();
}

// Checks the enabled variables of each server and ends at the first failure, naming server and
// variable by numbers counted from 1. A text that is not a number becomes -1 and so fails the same
// range tests as a value that is too small. Time must be at least 1, and a position may be
// anything from 0 to Max_Position, both included.
bool OPC_UA_Client_Access::Controllo_Dati() {
    auto err = [](int text, int server, int var, bool withMax) {
        return fail(withMax ? Format_Numbers(T(text), {server, var, Max_Position}) : Format_Numbers(T(text), {server, var}));
    };
    for (size_t si = 0; si < OPC_UA_Server_List.size(); ++si) {
        const TOPC_UA_Server& s = *OPC_UA_Server_List[si];
        const int sn = static_cast<int>(si) + 1;
        for (size_t vi = 0; vi < s.Var_List_R.size(); ++vi) {
            const TOPC_UA_Variable& v = *s.Var_List_R[vi];
            if (!v.Enable) continue;
            const int vn = static_cast<int>(vi) + 1;
            if (Trim(v.Time).empty()) return err(4397, sn, vn, false);
            if (number(v.Time) < 1) return err(4398, sn, vn, false);
            if (Trim(v.Position).empty()) return err(4399, sn, vn, false);
            const int p = number(v.Position);
            if (p < 0 || p > Max_Position) return err(4400, sn, vn, true);
        }
        for (size_t vi = 0; vi < s.Var_List_W.size(); ++vi) {
            const TOPC_UA_Variable& v = *s.Var_List_W[vi];
            if (!v.Enable) continue;
            const int vn = static_cast<int>(vi) + 1;
            // A written variable needs a time only for its timer trigger; without that trigger the
            // field may be empty or hold other text.
            if (Ticked_Text(v.OnTimer)) {
                if (Trim(v.Time).empty()) return err(4401, sn, vn, false);
                if (number(v.Time) < 1) return err(4402, sn, vn, false);
            }
            if (Trim(v.Position).empty()) return err(4403, sn, vn, false);
            const int p = number(v.Position);
            if (p < 0 || p > Max_Position) return err(4404, sn, vn, true);
        }
    }
    return true;
}

// Wraps an action on rows of the active variable table. Storing before it gives the action lists
// that match the tables, and storing after it takes its result over into the lists.
void OPC_UA_Client_Access::Row_Action(const std::function<void(int)>& action) {
    Store_Tables();
    action(active);
    Server_Row = std::min(Server_Row, ACG_OPC_UA_Server.RowCount() - 1);
    // Without a selected server Shown_Server keeps its value; when that is -1, the store that
    // follows does nothing.
    if (Selected_Server()) Shown_Server = Server_Row - 1;
    Store_Tables();
}

TVK_HEADLESS_CHECK(TFOPC_UA_Client_Access, headless::Check_Editor<OPC_UA_Client_Access>);

}  // namespace tvk
