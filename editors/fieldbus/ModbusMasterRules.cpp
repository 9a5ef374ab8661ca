#include "editors/fieldbus/ModbusMasterRules.h"

#include "platform/Xml.h"
#include "shell/Converters.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

#include <algorithm>

namespace tvk {

namespace {

const char* const Section[2] = {"Modbus_Read", "Modbus_Write"};
const char* const Topic_Attr = "Index_Topic";

// A Type of bit kind: one bit a point (the others are registers of two bytes a point).
bool bit_type(const std::string& upperType) { return upperType == "COIL STATUS" || upperType == "INPUT STATUS"; }

// The cell of each attribute: drop-down lists for Type, Position and Bit, check boxes for the
// flags; the optional attributes of a read or write row with their defaults, every other required.
RuleColumn make_column(const ModbusColumn& c, bool write) {
    RuleColumn r{.header = c.header, .hint = c.hint, .width = c.width, .attr = c.attr};
    if (!c.attr) return r;
    const std::string a = c.attr;
    static const ItemList read_types = Make_Items({"Coil Status", "Input Status", "Holding Register", "Input Register"});
    static const ItemList write_types = Make_Items({"Coil Status", "Holding Register"});
    if (a == "Type") {
        r.kind = CellKind::Combo;
        r.items = write ? write_types : read_types;
    } else if (a == "Position" || a == "Index_Topic") {
        r.kind = CellKind::Combo;   // positions are filled at every show; the topic list stays empty
    } else if (a == "Bit") {
        r.kind = CellKind::Combo;
        r.items = Bit_Items();
    } else if (a == "Enable" || a == "Swap" || a == "SwapWord" || a == "OnChange" || a == "OnCMD") {
        r.kind = CellKind::Check;
    }
    if (a == "Enable") r.def = "Y";
    else if (a == "Swap" || a == "SwapWord" || (write && a == "OnCMD")) r.def = "N";
    else if (!write && a == "Index_Topic") r.def = "";
    return r;
}

}  // namespace

bool Check_IP_Address(const std::string& IP_Address) {
    // The parts are taken as the shared parser takes them: untrimmed, digits alone, 0 to 255.
    std::uint8_t b[4];
    return Err_IP_To_Bytes(IP_Address, b[0], b[1], b[2], b[3]);
}

ModbusMasterEditor::ModbusMasterEditor(const ModbusSpec& spec) : spec_(spec) {
    clientWidth = spec.clientWidth;
    clientHeight = 337;
    const char* const names[2] = {"ACG_Modbus_Read", "ACG_Modbus_Write"};
    for (int g = 0; g < 2; ++g) {
        RuleColumns& cols = columns_[g];
        for (const ModbusColumn& c : grid_spec(g).columns) cols.push_back(make_column(c, g == Write));
        // The key cell is column 2: the Slave ID of a serial rule, the slave's address of a TCP rule.
        grids.push_back(Make_Rule_Grid(names[g], Rules, cols, 2, spec.deleteQuestion));
        cols_[g] = {Column_Of(cols, "Enable"),   Column_Of(cols, "IP_Address"), Column_Of(cols, "Port"),
                    Column_Of(cols, "Slave_ID"), Column_Of(cols, "Type"),       Column_Of(cols, "Address"),
                    Column_Of(cols, "NPoint"),   Column_Of(cols, "PollTime"),   Column_Of(cols, "MaxError"),
                    Column_Of(cols, "Position"), Column_Of(cols, "Bit"),        Column_Of(cols, Topic_Attr)};
        for (const AttrBinding& b : Column_Bindings(cols))
            if (b.attr != Topic_Attr) bindings_[g].push_back(b);
    }
}

std::string ModbusMasterEditor::Get_Topic_From_Index(int Index) const {
    if (Index < 0 || Index >= static_cast<int>(List_Publish_Topic.size())) return {};
    return List_Publish_Topic[static_cast<size_t>(Index)];
}

int ModbusMasterEditor::Get_Index_From_Topic(const std::string& Topic) const {
    auto it = std::find(List_Publish_Topic.begin(), List_Publish_Topic.end(), Topic);
    return it == List_Publish_Topic.end() ? -1 : static_cast<int>(it - List_Publish_Topic.begin());
}

void ModbusMasterEditor::Set_Lang() {
    set_standard_texts(spec_.caption, spec_.desc, spec_.buttons, spec_.buttonHints);
    for (int g = 0; g < 2; ++g) {
        const ModbusGridSpec& s = grid_spec(g);
        set_headers(g, Header_Texts(columns_[g]), Hint_Texts(columns_[g]));
        grids[static_cast<size_t>(g)].tabCaption = T(s.tab);
    }
}

void ModbusMasterEditor::Show() {
    CellTable& read = grids[Read].table;
    read.column(cols_[Read].topic).hidden = true;
    read.column(cols_[Read].position).hidden = false;
    read.column(cols_[Read].bit).hidden = false;
    active = Read;
    RuleEditor::Show();
}

void ModbusMasterEditor::Set_Bounds() {
    NByte_IN = 1500;
    NByte_OUT = 1500;
    grids[Read].table.column(cols_[Read].position).items = Position_Range_Items(0, NByte_IN - 1);
    grids[Write].table.column(cols_[Write].position).items = Position_Range_Items(0, NByte_OUT - 1);
}

void ModbusMasterEditor::Load() {
    pugi::xml_document doc;
    if (load_project(doc, File()) == LoadResult::Missing) return;
    pugi::xml_node root = xml::first_node(doc);
    // What did not fit is reported once both sections are read, so the write rules of a file
    // whose read rules did not fit are still shown (and saved again).
    LoadReport report;
    for (int g = 0; g < 2; ++g) {
        // A section the file lacks leaves its grid empty.
        pugi::xml_node section = root.child(Section[g]);
        if (!section) continue;
        report.section([&] { read_rows(section, grids[static_cast<size_t>(g)].table, bindings_[g]); });
        if (g == Read) read_topics(section);
    }
    report.finish(File());
}

// The Topic cells from the rows' Index_Topic (an absent or unknown index gives a blank Topic).
void ModbusMasterEditor::read_topics(pugi::xml_node section) {
    CellTable& t = grids[Read].table;
    int r = 1;
    for (pugi::xml_node n = section.first_child(); n && r < t.RowCount(); n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        t.set(cols_[Read].topic, r++, Get_Topic_From_Index(Str_To_Int(n.attribute(Topic_Attr).value(), -1)));
    }
}

// The rows are printed straight from the grids; a read row's Index_Topic, made from its Topic
// cell, stands before Mnemonic, its last attribute.
void ModbusMasterEditor::Save() {
    ProjectWriter w(spec_.root, spec_.version);
    std::vector<AttrBinding> readRows = bindings_[Read];
    AttrBinding topic{cols_[Read].topic, Topic_Attr};
    topic.written = [this](const std::string& text) {
        return spec_.topicAsIndex ? std::to_string(Get_Index_From_Topic(text)) : std::string();
    };
    readRows.insert(readRows.end() - 1, std::move(topic));
    for (int g = 0; g < 2; ++g) {
        const GridDef& grid = grids[static_cast<size_t>(g)];
        w.add_rows(w.root().append_child(Section[g]), grid.table, grid.keyCol, g == Read ? readRows : bindings_[g],
                   KeyEnd::Blank);
    }
    w.save(File());
}

bool ModbusMasterEditor::Controllo_dati() {
    for (int g = 0; g < 2; ++g) {
        const GridDef& grid = grids[static_cast<size_t>(g)];
        for (int r = 1; r < grid.table.RowCount(); ++r) {
            if (key_ends_list(grid.table, grid.keyCol, r)) break;
            if (!grid.table.is_checked(cols_[g].enable, r)) continue;
            if (!check_rule(g, r)) return false;
        }
    }
    return true;
}

bool ModbusMasterEditor::check_rule(int g, int r) const {
    const CellTable& t = grids[static_cast<size_t>(g)].table;
    const Cols& c = cols_[g];
    const ModbusMessages& m = grid_spec(g).messages;
    const bool write = g == Write;
    const int nbyte = write ? NByte_OUT : NByte_IN;
    auto bad = [&](int msg, const std::string& bound = std::string()) { return row_error(T(spec_.prefix), r, T(msg) + bound); };
    auto num = [&](int col) { return Str_To_Int(t.cell(col, r), -1); };

    if (c.ipAddress >= 0 && Check_IP_Address(t.cell(c.ipAddress, r))) return bad(m.ipAddress);
    if (c.port >= 0 && !Cell_In_Range(t, c.port, r, 0, 65535)) return bad(m.port);
    if (!Cell_In_Range(t, c.slaveId, r, 1, 247)) return bad(m.slaveId);
    // The Type is one of its grid's items: a write rule cannot take an input type.
    if (!Cell_Is_Item(t, c.type, r)) return bad(m.type);
    const bool bits = bit_type(Upper(Trim(t.cell(c.type, r))));
    const int address = num(c.address);
    if (address < 0 || address > 65535) return bad(m.address);
    // A request stays inside the 16-bit address space of the slave.
    const int protocolMax = bits ? (write ? Write_Coils_Max : Read_Bits_Max) : (write ? Write_Registers_Max : Read_Registers_Max);
    const int maxPoints = std::min(protocolMax, 65536 - address);
    const int points = num(c.nPoint);
    if (points < 1 || points > maxPoints) return bad(m.nPoint, std::to_string(maxPoints));
    if (!Cell_In_Range(t, c.pollTime, r, write ? 0 : 1, Time_Max)) return bad(m.pollTime);
    if (!Cell_In_Range(t, c.maxError, r, 0, Time_Max)) return bad(m.maxError);
    const int position = num(c.position);
    if (position < 0 || position > nbyte - 1) return bad(m.position, std::to_string(nbyte - 1));
    int last = position + 2 * points - 1;
    if (bits) {
        const int bit = num(c.bit);
        if (bit < 0 || bit > 7) return bad(m.bit);
        last = position + (points + bit - 1) / 8;
    }
    if (last >= nbyte) return bad(m.tooMany);
    return true;
}

}  // namespace tvk
