/*
 * Edits the MQTT topic rules of a project in two tables, one for publishing and one for
 * subscribing. The two column lists are the source for the rest: the constructor derives grid
 * columns and file bindings from them, and the checks find their cells by attribute name through
 * Col. Set_Bounds sets the array sizes that check_rule measures against, so it has to run before
 * Controllo_dati. After a section is read, Section_Read resets the channel and swap columns, which
 * the file does not hold. A double click on a template cell passes its text through
 * Template_Dialog.
 */
#include "editors/network/UMQTT_Set_Topic.h"

#include "shell/Headless.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

#include <cstdint>

namespace tvk {

namespace {

constexpr int Text_Caption = 3900, Text_Delete = 3923, Text_Prefix = 3951;

// A column of one of the two tables. Columns that are not stored keep an attribute name all the
// same, so the checks find them by name.
struct TopicColumn {
    RuleColumn column;
    bool hidden = false;
    bool stored = true;
};

// The drop-down items both tables offer.
const ItemList& Qos_Items() {
    static const ItemList items = Make_Items({"0", "1", "2"});
    return items;
}

// check_rule compares these upper-cased. Int and Float have fixed sizes there; a new type added
// here would be checked as text until it gets a branch of its own.
const ItemList& Type_Items() {
    static const ItemList items = Make_Items({"Int", "Float", "String", "Base64"});
    return items;
}

const ItemList& Template_Items() {
    static const ItemList items = Make_Items({"$VALUE$"});
    return items;
}

// The place in the list is the grid column number, so Template is column 9 here, and
// Pub_Template_Col has to move with it. An empty .def makes an attribute optional in the file,
// while a stored column with no .def, such as Topic, must be present there.
std::vector<TopicColumn> publish_columns() {
    const ItemList &qos = Qos_Items(), &types = Type_Items(), &templates = Template_Items();
    static const ItemList channels = [] {
        std::vector<std::string> v;
        for (int i = 0; i <= 63; ++i) v.push_back(std::to_string(i));
        v.push_back("All");
        return Make_Items(std::move(v));
    }();
    return {
        {{.header = 3914, .width = 40}},
        {{.header = 3915, .hint = 3919, .width = 300, .attr = "Topic"}},
        {{.header = 3916, .hint = 3920, .width = 60, .attr = "Retained", .kind = CellKind::Check}},
        {{.header = 3917, .hint = 3921, .width = 80, .attr = "QoS", .kind = CellKind::Combo, .items = qos}},
        {{.header = 3937, .hint = 3940, .width = 80, .attr = "DataType", .kind = CellKind::Combo, .items = types, .def = ""}},
        {{.header = 3938, .hint = 3941, .width = 80, .attr = "Dimension", .def = ""}},
        {{.header = 3939, .hint = 3942, .width = 80, .attr = "Position", .def = ""}},
        {{.header = 3962, .hint = 3964, .width = 100, .attr = "IPAddress", .def = ""}, true},
        {{.header = 3963, .hint = 3965, .width = 120, .attr = "InputTemplate", .def = ""}, true},
        {{.header = 3935, .hint = 3936, .width = 130, .attr = "Template", .kind = CellKind::EditCombo, .items = templates,
          .def = ""}},
        {{.header = 3981, .hint = 3982, .width = 75, .attr = "OnChange", .kind = CellKind::Check, .def = "N"}},
        {{.header = 3983, .hint = 3986, .width = 55, .attr = "OnCMD", .kind = CellKind::Check}, true, false},
        {{.header = 3984, .hint = 3987, .width = 64, .attr = "OnTimer", .kind = CellKind::Check, .def = "N"}},
        {{.header = 3985, .hint = 3988, .width = 70, .attr = "Time", .def = ""}},
        {{.header = 3990, .hint = 3991, .width = 60, .attr = "Channel", .kind = CellKind::Combo, .items = channels}, true, false},
        {{.header = 3993, .hint = 3995, .width = 40, .attr = "Swap", .kind = CellKind::Check}, true, false},
        {{.header = 3994, .hint = 3996, .width = 80, .attr = "SwapWord", .kind = CellKind::Check}, true, false},
        {{.header = 3918, .hint = 3922, .width = 170, .attr = "Mnemonic"}},
    };
}

// Template is column 11 here, which Sub_Template_Col has to match. Retained is hidden but stored
// and has no default, so a file still needs it. There is no Channel, OnTimer or Time column, which
// the code shared by both tables has to allow for.
std::vector<TopicColumn> subscribe_columns() {
    const ItemList &qos = Qos_Items(), &types = Type_Items(), &templates = Template_Items();
    static const ItemList eth = Make_Items({"TCP", "UDP"});
    return {
        {{.header = 3924, .width = 40}},
        {{.header = 3925, .hint = 3929, .width = 300, .attr = "Topic"}},
        {{.header = 3926, .hint = 3930, .width = 60, .attr = "Retained", .kind = CellKind::Check}, true},
        {{.header = 3927, .hint = 3931, .width = 80, .attr = "QoS", .kind = CellKind::Combo, .items = qos}},
        {{.header = 3943, .hint = 3947, .width = 80, .attr = "DataType", .kind = CellKind::Combo, .items = types, .def = ""}},
        {{.header = 3944, .hint = 3948, .width = 80, .attr = "Dimension", .def = ""}},
        {{.header = 3945, .hint = 3949, .width = 80, .attr = "Position", .def = ""}},
        {{.header = 3966, .hint = 3970, .width = 100, .attr = "IPAddress", .def = ""}, true},
        {{.header = 3967, .hint = 3971, .width = 50, .attr = "Port", .def = ""}, true},
        {{.header = 3968, .hint = 3972, .width = 64, .attr = "EthType", .kind = CellKind::Combo, .items = eth, .def = ""}, true},
        {{.header = 3969, .hint = 3973, .width = 130, .attr = "InputTemplate", .def = ""}, true},
        {{.header = 3946, .hint = 3950, .width = 130, .attr = "Template", .kind = CellKind::EditCombo, .items = templates,
          .def = ""}},
        {{.header = 3993, .hint = 3997, .width = 40, .attr = "Swap", .kind = CellKind::Check}, true, false},
        {{.header = 3994, .hint = 3998, .width = 80, .attr = "SwapWord", .kind = CellKind::Check}, true, false},
        {{.header = 3928, .hint = 3932, .width = 220, .attr = "Mnemonic"}},
    };
}

// Both lists are built on the first call and then stay; a number other than Pub yields the
// subscribe list.
const std::vector<TopicColumn>& topic_columns(int g) {
    static const std::vector<TopicColumn> pub = publish_columns(), sub = subscribe_columns();
    return g == MQTT_Set_Topic::Pub ? pub : sub;
}

// The messages of one table, in the order of its checks.
struct TopicMessages {
    int dataType, dimInt, dimFloat, dimMin, dimMax, position, templ;
};

constexpr TopicMessages Messages[2] = {
    {.dataType = 3952, .dimInt = 3953, .dimFloat = 3954, .dimMin = 3955, .dimMax = 3974, .position = 3956, .templ = 3978},
    {.dataType = 3957, .dimInt = 3958, .dimFloat = 3959, .dimMin = 3960, .dimMax = 3975, .position = 3961, .templ = 3980},
};
constexpr int Text_Time = 3989;
constexpr std::int64_t Time_Max = 1000000000;

}  // namespace

MQTT_Set_Topic::MQTT_Set_Topic() {
    clientWidth = 1100;
    clientHeight = 337;
    layout_.root = "MQTT_Set_Topic";
    layout_.comment = "SW_VERSION = 1.000";
    // Templates may carry what a broker's consumers need to trust a message (keys, tokens).
    layout_.ownerOnly = true;
    const char* const names[2] = {"ACG_Pub", "ACG_Sub"};
    const char* const sections[2] = {"MQTT_Publish", "MQTT_Subscribe"};
    for (int g = 0; g < 2; ++g) {
        std::vector<AttrBinding> bindings;
        for (const TopicColumn& c : topic_columns(g)) {
            columns_[g].push_back(c.column);
            // An attribute without a default does not come from a file this editor wrote: the load ends.
            const int col = static_cast<int>(columns_[g].size()) - 1;
            // Column 0 is the row number and has no attribute, so it is never bound. The third
            // value says whether a default exists: an empty text counts as one, no value does not.
            if (col > 0 && c.stored) bindings.push_back({col, c.column.attr, c.column.def.has_value(), c.column.def});
        }
        GridDef grid = Make_Rule_Grid(names[g], Rules, columns_[g], 1, Text_Delete);
        grid.enableCol = -1;  // every rule of the list counts; Insert Row leaves the new row empty
        grids.push_back(std::move(grid));
        SectionLayout s;
        s.path = {sections[g]};
        s.grid = g;
        s.keyCol = 1;
        s.attrs = std::move(bindings);
        s.required = true;
        layout_.sections.push_back(std::move(s));
    }
}

std::filesystem::path MQTT_Set_Topic::File() const { return File_MQTT_Set_Topic; }

void MQTT_Set_Topic::Set_Lang() {
    const int b = Text_Caption;
    set_block_texts(b);
    for (int g = 0; g < 2; ++g) {
        set_headers(g, Header_Texts(columns_[g]), Hint_Texts(columns_[g]));
        grids[static_cast<size_t>(g)].tabCaption = T(3933 + g);
    }
}

void MQTT_Set_Topic::Show() {
    // Set before the base class shows the window, so it already finds the publish table active.
    active = Pub;
    RuleEditor::Show();
}

void MQTT_Set_Topic::Set_Bounds() {
    Working_Mode = 1;
    // check_rule takes Byte_IN as the limit for publish rules and Byte_OUT for subscribe rules.
    Byte_IN = 1500;
    Byte_OUT = 1500;
    for (int g = 0; g < 2; ++g) {
        CellTable& t = grids[static_cast<size_t>(g)].table;
        t.SetRowCount(Rules + 1);
        const auto& cols = topic_columns(g);
        for (size_t c = 0; c < cols.size(); ++c) t.column(static_cast<int>(c)).hidden = cols[c].hidden;
    }
}

void MQTT_Set_Topic::Section_Read(const SectionLayout& s, pugi::xml_node section) {
    int rows = 0;
    // Comments and text between elements are not rules; counting them would push the resets below
    // the last row read.
    for (pugi::xml_node n = section.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element) ++rows;
    Not_Stored_Defaults(s.grid, rows);
}

void MQTT_Set_Topic::Not_Stored_Defaults(int g, int rows) {
    // Channel and the swaps are not stored: every row read takes their reset values.
    CellTable& t = grids[static_cast<size_t>(g)].table;
    const int channel = Col(g, "Channel"), swap = Col(g, "Swap"), swapWord = Col(g, "SwapWord");
    // Row 0 is the header and is skipped; the second test keeps a file with more elements than the
    // grid has rows from writing past the end.
    for (int r = 1; r <= rows && r < t.RowCount(); ++r) {
        // The subscribe table has no Channel column, so only publish rows get this reset; the swap
        // columns exist in both.
        if (channel > 0) t.set(channel, r, "");
        t.set(swap, r, "N");
        t.set(swapWord, r, "N");
    }
}

// Only counts the signs: $VALUE$ has two and passes, $VALUE has one and is an error, and a text
// without any passes. What stands between the signs is not looked at.
bool MQTT_Set_Topic::Error_In_Topic_Template(const std::string& Str) {
    size_t dollars = 0;
    for (char c : Str)
        if (c == '$') ++dollars;
    return dollars % 2 != 0;
}

bool MQTT_Set_Topic::Controllo_dati() {
    for (int g = 0; g < 2; ++g) {
        const GridDef& grid = grids[static_cast<size_t>(g)];
        for (int r = 1; r < grid.table.RowCount(); ++r) {
            // The rules end at the first such row, so rows below it are not checked. The first
            // failing rule ends the whole check, with the second table then left unread if it was
            // in the first.
            if (key_ends_list(grid.table, grid.keyCol, r)) break;
            if (!check_rule(g, r)) return false;
        }
    }
    return true;
}

bool MQTT_Set_Topic::check_rule(int g, int r) {
    const CellTable& t = grids[static_cast<size_t>(g)].table;
    const TopicMessages& m = Messages[g];
    const int bound = g == Pub ? Byte_IN : Byte_OUT;
    auto bad = [&](int msg, const std::string& tail = std::string()) { return row_error(T(Text_Prefix), r, T(msg) + tail); };

    const std::string type = Upper(Trim(t.cell(Col(g, "DataType"), r)));
    if (type.empty()) return bad(m.dataType);

    // The fallback of -1 fails in each branch below, so text that is no number is refused with the
    // same message as a wrong size.
    const std::int64_t dim = Str_To_Int64(t.cell(Col(g, "Dimension"), r), -1);
    if (type == "INT") {
        if (dim != 1 && dim != 2 && dim != 4 && dim != 8) return bad(m.dimInt);
    } else if (type == "FLOAT") {
        if (dim != 4 && dim != 8) return bad(m.dimFloat);
    } else {
        if (dim < 1) return bad(m.dimMin);
        // A text value must fit the exchange array.
        if (dim > bound) return bad(m.dimMax, std::to_string(bound));
    }

    // The whole value lies inside the array: the last position that fits depends on its size.
    const std::int64_t position = Str_To_Int64(t.cell(Col(g, "Position"), r), -1);
    // With 1500 bytes and a Dimension of 4 the last position is 1496, which fills bytes 1496 to
    // 1499; 1497 is refused with 1496 in the message. The Dimension checks come first so that last
    // cannot fall below 0.
    const std::int64_t last = bound - dim;
    if (position < 0 || position > last) return bad(m.position, std::to_string(last));

    if (Error_In_Topic_Template(Trim(t.cell(Col(g, "Template"), r)))) return bad(m.templ);

    // Subscribe rules have no timer columns, so the table is tested before they are looked up.
    // Time matters only with OnTimer ticked; otherwise it may hold anything.
    if (g == Pub && t.is_checked(Col(g, "OnTimer"), r)) {
        const std::int64_t time = Str_To_Int64(t.cell(Col(g, "Time"), r), -1);
        if (time < 1 || time > Time_Max) return bad(Text_Time);
    }
    return true;
}

bool MQTT_Set_Topic::Cell_Double_Click(int g, int col, int row) {
    const int templateCol = g == Pub ? Pub_Template_Col : Sub_Template_Col;
    // Returning false tells the caller that the click was not handled here. A template cell counts
    // as handled even if no dialog is set.
    if (row < 1 || col != templateCol) return false;
    CellTable& t = grids[static_cast<size_t>(g)].table;
    t.Row = row;
    t.Col = col;
    Show_Form_Topic(g, row, col);
    return true;
}

void MQTT_Set_Topic::Show_Form_Topic(int g, int ARow, int ACol) {
    if (!Template_Dialog) return;
    TopicTemplate_Editor request;
    // Cell_Double_Click lets only the template column through, so its calls give 1; a call for
    // another column gives 0.
    request.TopicTemplate = (g == Pub && ACol == Pub_Template_Col) || (g == Sub && ACol == Sub_Template_Col) ? 1 : 0;
    request.Working_Mode = Working_Mode;
    request.Pub_Sub = g == Pub ? 0 : 1;
    CellTable& t = grids[static_cast<size_t>(g)].table;
    const std::string original = t.cell(ACol, ARow);
    // The dialog edits plain text; an unedited text comes back with its own line breaks.
    request.Text = Multi_Line_Shown(original);
    // A false result from the dialog leaves the cell as it was, whatever request.Text holds by
    // then.
    if (Template_Dialog(request)) t.set(ACol, ARow, Multi_Line_Result(original, request.Text));
}

TVK_HEADLESS_CHECK(TFMQTT_Set_Topic, headless::Check_Editor<MQTT_Set_Topic>);

}  // namespace tvk
