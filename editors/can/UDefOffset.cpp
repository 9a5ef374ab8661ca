/*
 * Gives the input and output bytes of the DeviceNet slaves a position in the exchange array and a
 * description, edited through a slave grid and two byte grids. Loading builds one record per slave
 * from the slave list and then fills it from the offsets file, so the list has to be read first.
 * The byte grids are a view of the record at Slave_Before_Select, and their cells go back into it
 * before another slave is shown and before the check. Saving writes the records and not the grids,
 * so Controllo_dati must run first for the last edits to be included.
 */
#include "editors/can/UDefOffset.h"

#include "editors/can/UDNet.h"
#include "platform/Error.h"
#include "platform/Xml.h"
#include "shell/Headless.h"
#include "shell/ProjectFile.h"
#include "shell/ULanguage.h"
#include "shell/UComon.h"

#include <algorithm>

namespace tvk {

namespace {

// Wider than the 0..63 that the slave list editor accepts: loading here only makes sure that the
// address fits its byte.
constexpr int Max_Slave_ID = 255;  // the node address is kept in one byte

CellTable slave_table() {
    std::vector<ColumnSpec> cols(4);
    const int widths[] = {100, 100, 100, 160};
    for (int c = 0; c < 4; ++c) {
        cols[static_cast<size_t>(c)].width = widths[c];
        cols[static_cast<size_t>(c)].readOnly = true;
    }
    return CellTable(1, std::move(cols));
}

CellTable byte_table() {
    std::vector<ColumnSpec> cols(3);
    cols[0].width = 60;
    cols[1].width = 90;
    cols[1].kind = CellKind::Combo;
    cols[2].width = 300;
    return CellTable(1, std::move(cols));
}

GridDef grid(const char* name, CellTable table) {
    GridDef g;
    g.name = name;
    g.table = std::move(table);
    g.enableCol = -1;
    g.keyCol = 0;
    return g;
}

// A number of the slave list: a whole number within 0..max, else the load stops.
int slave_number(const std::string& text, int max, size_t slave, const char* attr) {
    int v = 0;
    const std::string where = "Slave " + std::to_string(slave + 1) + " of the DeviceNet slave list: \"" + attr + "\" ";
    if (!Try_Str_To_Int(text, v)) throw Error(where + "\"" + text + "\" is not a whole number");
    if (v < 0 || v > max) throw Error(where + text + " is outside 0.." + std::to_string(max));
    return v;
}

// The raw texts go back to the caller for the slave grid. Each number is checked before its cast,
// so no cast can cut it: 255 fits 8 bits and 1440 fits 16. Each byte starts as "None" with an
// empty description, which is what remains when the offsets file has nothing for it.
TSlave_DN make_slave(pugi::xml_node n, size_t i, std::vector<std::string>& texts) {
    texts = {require_attr(n, "ID"), require_attr(n, "NB_IN"), require_attr(n, "NB_OUT"), require_attr(n, "Mnemonic")};
    TSlave_DN s;
    s.ID = static_cast<std::uint8_t>(slave_number(texts[0], Max_Slave_ID, i, "ID"));
    s.ByteIN = static_cast<std::uint16_t>(slave_number(texts[1], DNet_Exchange_Bytes, i, "NB_IN"));
    s.ByteOUT = static_cast<std::uint16_t>(slave_number(texts[2], DNet_Exchange_Bytes, i, "NB_OUT"));
    s.SL_ByteIN.assign(s.ByteIN, "None");
    s.SL_ByteIN_M.assign(s.ByteIN, "");
    s.SL_ByteOUT.assign(s.ByteOUT, "None");
    s.SL_ByteOUT_M.assign(s.ByteOUT, "");
    return s;
}

// Child k of a "ByteIN" or "ByteOUT" section gives byte k; children beyond the byte count are
// not looked at.
// A row without one of its attributes ends the reading of its section; where names the slave's node.
void read_bytes(pugi::xml_node node, const char* name, const std::string& where, std::vector<std::string>& pos,
                std::vector<std::string>& desc) {
    const std::string section = where + ", \"" + name + "\"";
    if (!node.child(name)) throw Error(section + " is missing in the file");
    size_t k = 0;
    for (pugi::xml_node c = node.child(name).first_child(); c && k < pos.size(); c = c.next_sibling()) {
        // Nodes that are not elements, such as XML comments, are skipped without using up a byte
        // number.
        if (c.type() != pugi::node_element) continue;
        auto take = [&](const char* attr) {
            if (!c.attribute(attr))
                throw Error(section + ": byte " + std::to_string(k) + " has no attribute \"" + attr +
                            "\": the rest of the byte and the bytes after it are not shown and will not be saved");
            return std::string(c.attribute(attr).value());
        };
        // The position is stored before the description is read, so a row with no Mnemonic still
        // keeps its position; the bytes after it stay at "None".
        pos[k] = take("Offset");
        desc[k] = take("Mnemonic");
        ++k;
    }
}

// Unplaced bytes get a row too. Reading matches rows to bytes by order, so leaving out a "None"
// row would shift the positions after it.
void write_bytes(pugi::xml_node section, const std::vector<std::string>& pos, const std::vector<std::string>& desc) {
    for (size_t k = 0; k < pos.size(); ++k) {
        pugi::xml_node row = section.append_child("row");
        row.append_attribute("Offset").set_value(pos[k].c_str());
        row.append_attribute("Mnemonic").set_value(desc[k].c_str());
    }
}

void show_bytes(CellTable& g, const std::vector<std::string>& pos, const std::vector<std::string>& desc) {
    g.SetRowCount(static_cast<int>(pos.size()) + 1);
    for (size_t k = 0; k < pos.size(); ++k) {
        const int r = static_cast<int>(k) + 1;
        g.set(0, r, std::to_string(k));
        g.set(1, r, pos[k]);
        g.set(2, r, desc[k]);
    }
}

void store_bytes(const CellTable& g, std::vector<std::string>& pos, std::vector<std::string>& desc) {
    // RowCount includes the header row: 9 rows hold 8 bytes. Taking the smaller count keeps both
    // the grid and the lists within their bounds.
    const size_t n = std::min(pos.size(), static_cast<size_t>(g.RowCount() - 1));
    for (size_t k = 0; k < n; ++k) {
        pos[k] = g.cell(1, static_cast<int>(k) + 1);
        desc[k] = g.cell(2, static_cast<int>(k) + 1);
    }
}

std::string owner_text(int id, int byte) { return std::to_string(id) + T(3223) + std::to_string(byte); }

// A placed byte outside the array: which direction, its slave and byte.
std::string outside_error(int textIdx, int max, const TSlave_DN& s, size_t k) {
    // The text shows the last usable position, one less than the size: 1439 for an array of 1440.
    return T(textIdx) + std::to_string(max - 1) + "\n\r" + T(3228) + owner_text(s.ID, static_cast<int>(k)) + ")";
}

}  // namespace

DefOffsetEditor::DefOffsetEditor() {
    grids.push_back(grid("ACG_DN_Slaves", slave_table()));
    grids.push_back(grid("ACG_ByteIN", byte_table()));
    grids.push_back(grid("ACG_ByteOUT", byte_table()));
    clientWidth = 482;
    clientHeight = 610;
    active = Grid_ByteIN;
}

std::filesystem::path DefOffsetEditor::File() const { return File_DNETM_DefOff; }

void DefOffsetEditor::Set_Lang() {
    texts.caption = T(3200);
    texts.desc = T(3201);
    texts.buttons = {{T(3202), T(3204)}, {T(3203), T(3205)}};
    TabSheet1 = T(3206);
    TabSheet2 = T(3207);
    Label1 = T(3208);
    Label2 = T(3209);
    Label3 = T(3210);
    grids[Grid_ByteIN].tabCaption = TabSheet1;
    grids[Grid_ByteOUT].tabCaption = TabSheet2;
    set_headers(Grid_Slaves, {3211, 3212, 3213, 3214}, {});
    set_headers(Grid_ByteIN, {3215, 3216, 3217}, {});
    set_headers(Grid_ByteOUT, {3218, 3219, 3220}, {});
}

void DefOffsetEditor::Reset() {
    List_Slaves_DN.clear();
    // With no slave selected, the next selection cannot store old grid cells into a newly loaded
    // record.
    Slave_Before_Select = -1;
    for (auto& g : grids) g.table.SetRowCount(1);
}

// The bounds come first, because both the position lists and the size of the check table are taken
// from them.
void DefOffsetEditor::Set_Bounds() {
    MAX_BYTE_IN = DNet_Exchange_Bytes;
    MAX_BYTE_OUT = DNet_Exchange_Bytes;
    ACG_ByteIN().column(1).items = Position_Items(MAX_BYTE_IN);
    ACG_ByteOUT().column(1).items = Position_Items(MAX_BYTE_OUT);
    Reset_Array_Check();
}

void DefOffsetEditor::Show() {
    RuleEditor::Show();
    Select_First();
}

// The slave list first, then the offsets of every slave it gave, each node and section whatever
// happened to an earlier one.
void DefOffsetEditor::Load() {
    LoadReport report;
    report.section([&] { Load_Slave_DN(); });
    report.section([&] { Load_Offset_Slave_DN(report); });
    report.finish(File());
}

void DefOffsetEditor::Load_Slave_DN() {
    CellTable& g = ACG_DN_Slaves();
    g.SetRowCount(1);
    pugi::xml_document doc;
    // Without a slave list there are no records, and the offsets step then has nothing to fill.
    if (load_project(doc, File_DNETM_Net) == LoadResult::Missing) return;
    const pugi::xml_node root = xml::first_node(doc);
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        // Reached only when another element follows the 64th slave; the 64 already read stay in
        // the list and the grid.
        if (List_Slaves_DN.size() >= DNet_Max_Slaves)
            throw Error("The DeviceNet slave list holds more than " + std::to_string(DNet_Max_Slaves) +
                        " slaves: the offsets of the slaves beyond are not shown and will not be saved");
        std::vector<std::string> cells;
        try {
            // The list size before the push is the index of the new slave. If make_slave throws,
            // nothing is added, so list and grid still match: grid row r shows element r - 1.
            List_Slaves_DN.push_back(make_slave(n, List_Slaves_DN.size(), cells));
        } catch (const Error& e) {
            throw Error(std::string(e.what()) + ": the offsets of this slave and the ones after it are not shown and "
                                                "will not be saved");
        }
        const int r = static_cast<int>(List_Slaves_DN.size());
        g.SetRowCount(r + 1);
        for (int c = 0; c < 4; ++c) g.set(c, r, cells[static_cast<size_t>(c)]);
    }
}

void DefOffsetEditor::Load_Offset_Slave_DN(LoadReport& report) {
    pugi::xml_document doc;
    if (load_project(doc, File_DNETM_DefOff) == LoadResult::Missing) return;
    const pugi::xml_node root = xml::first_node(doc);
    size_t i = 0;
    // Nodes are paired with slaves by order alone. Nodes beyond the last slave are ignored, and
    // slaves without a node keep "None" for their bytes.
    for (pugi::xml_node n = root.first_child(); n && i < List_Slaves_DN.size(); n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        TSlave_DN& s = List_Slaves_DN[i++];
        // The index has already moved on, so the first node is named "Node 1".
        const std::string where = "Node " + std::to_string(i) + " of " + File_DNETM_DefOff.filename().string();
        report.section([&] { read_bytes(n, "ByteIN", where, s.SL_ByteIN, s.SL_ByteIN_M); });
        report.section([&] { read_bytes(n, "ByteOUT", where, s.SL_ByteOUT, s.SL_ByteOUT_M); });
    }
}

void DefOffsetEditor::Select_First() {
    // With an empty list the click handler would return at once, so the update is called directly
    // to clear the byte grids.
    if (!List_Slaves_DN.empty()) ACG_DN_SlavesClick(1);
    else Update_Slave_DN();
}

void DefOffsetEditor::ACG_DN_SlavesClick(int row) {
    if (row < 1 || row > static_cast<int>(List_Slaves_DN.size())) return;
    // Must come before the selection moves: the grids still hold the bytes of the previous slave,
    // and storing them later would write them into the new one. On the first selection the index
    // is -1 and nothing is stored.
    Save_Data_ByteIN_ByteOUT();
    ACG_DN_Slaves().Row = row;
    Slave_Before_Select = row - 1;
    Update_Slave_DN();
}

void DefOffsetEditor::Update_Slave_DN() {
    if (Slave_Before_Select < 0 || Slave_Before_Select >= static_cast<int>(List_Slaves_DN.size())) {
        ACG_ByteIN().SetRowCount(1);
        ACG_ByteOUT().SetRowCount(1);
        return;
    }
    const TSlave_DN& s = List_Slaves_DN[static_cast<size_t>(Slave_Before_Select)];
    show_bytes(ACG_ByteIN(), s.SL_ByteIN, s.SL_ByteIN_M);
    show_bytes(ACG_ByteOUT(), s.SL_ByteOUT, s.SL_ByteOUT_M);
}

bool DefOffsetEditor::Save_Data_ByteIN_ByteOUT() {
    // Having no slave shown counts as success, so that Controllo_dati still goes on to check the
    // records.
    if (Slave_Before_Select < 0 || Slave_Before_Select >= static_cast<int>(List_Slaves_DN.size())) return true;
    TSlave_DN& s = List_Slaves_DN[static_cast<size_t>(Slave_Before_Select)];
    store_bytes(ACG_ByteIN(), s.SL_ByteIN, s.SL_ByteIN_M);
    store_bytes(ACG_ByteOUT(), s.SL_ByteOUT, s.SL_ByteOUT_M);
    return true;
}

// One free entry per output position. The table serves outputs only, as input positions are not
// checked for sharing.
void DefOffsetEditor::Reset_Array_Check() { Check_Byte_Offset.assign(static_cast<size_t>(MAX_BYTE_OUT), {}); }

// An output position may belong to one byte only, while input bytes may share one and are only
// held below the upper bound. For example, if byte 0 of slave 5 is placed at 12, entry 12 records
// (5, 0); byte 3 of slave 7 at 12 then finds it taken, and the message names both bytes. The table
// is cleared first, since entries from an earlier check would look like conflicts.
bool DefOffsetEditor::Check_Data() {
    Reset_Array_Check();
    for (const TSlave_DN& s : List_Slaves_DN) {
        for (size_t k = 0; k < s.SL_ByteOUT.size(); ++k) {
            const int pos = Str_To_Int(s.SL_ByteOUT[k], -1);
            // "None" is not a number and becomes -1, so unplaced bytes take no entry.
            if (pos < 0) continue;
            // Has to precede the table access: position 1440 would lie just past the last entry.
            if (pos >= MAX_BYTE_OUT) return fail(outside_error(3227, MAX_BYTE_OUT, s, k));
            Byte_Offset_Owner& e = Check_Byte_Offset[static_cast<size_t>(pos)];
            if (e.ID != -1 || e.Byte != -1)
                return fail(T(3221) + "\n\r( " + T(3222) + owner_text(e.ID, e.Byte) + T(3224) +
                            std::to_string(s.ID) + T(3225) + std::to_string(k) + ")");
            e = {s.ID, static_cast<int>(k)};
        }
    }
    for (const TSlave_DN& s : List_Slaves_DN)
        for (size_t k = 0; k < s.SL_ByteIN.size(); ++k)
            if (Str_To_Int(s.SL_ByteIN[k], -1) >= MAX_BYTE_IN) return fail(outside_error(3226, MAX_BYTE_IN, s, k));
    return true;
}

bool DefOffsetEditor::Controllo_dati() { return Save_Data_ByteIN_ByteOUT() && Check_Data(); }

// Each slave gets a node with both sections, even with no bytes to write: loading pairs nodes by
// order and reports a missing section as an error.
void DefOffsetEditor::Save_Offset_Slave_DN() {
    ProjectWriter w("Define_Offset", "SW_VERSION = 1.000");
    for (const TSlave_DN& s : List_Slaves_DN) {
        pugi::xml_node node = w.root().append_child("Nodo_DNET");
        write_bytes(node.append_child("ByteIN"), s.SL_ByteIN, s.SL_ByteIN_M);
        write_bytes(node.append_child("ByteOUT"), s.SL_ByteOUT, s.SL_ByteOUT_M);
    }
    w.save(File_DNETM_DefOff);
}

TVK_HEADLESS_CHECK(TFDefOffset, headless::Check_Editor<DefOffsetEditor>);

}  // namespace tvk
