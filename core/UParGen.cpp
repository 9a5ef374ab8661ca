/*
 * Turns the project's general settings between XML text and named control values, and works out
 * from those values which panels, rows and controls a device model shows. One element table drives
 * the defaults, the reader and the writer, so the three agree on names and order. Show_ParGen
 * loads values with their defaults, and OK_ParGen checks them before it saves. Move_GroupBoxs
 * takes the same kind of values plus a model and a Build_Info and computes a fresh Layout, without
 * keeping state between calls. The lookup tables are statics built on first use, and several of
 * them rest on the list from Family_Panels().
 */
#include "core/UParGen.h"

#include "platform/Error.h"
#include "platform/UiServices.h"
#include "platform/Xml.h"
#include "shell/Converters.h"
#include "shell/Headless.h"
#include "shell/ProjectFile.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

#include <algorithm>
#include <array>
#include <functional>
#include <unordered_map>

namespace tvk::pargen {

// ---------------------------------------------------------------------------------------------
// Controls and values

const Control_Def* Panel_Def::control(const std::string& n) const {
    for (const auto& c : controls)
        if (c.name == n) return &c;
    return nullptr;
}

const Panel_Def* Find_Panel(const std::string& name) {
    for (const auto& p : Family_Panels())
        if (p.name == name) return &p;
    return nullptr;
}

const Control_Def* Find_Control(const std::string& name) {
    // Built once, on the first call. It keeps pointers into the list from Family_Panels(), so that
    // list must not be moved or resized afterwards. emplace keeps the first control when a name
    // occurs twice.
    static const std::unordered_map<std::string, const Control_Def*> index = [] {
        std::unordered_map<std::string, const Control_Def*> m;
        for (const auto& p : Family_Panels())
            for (const auto& c : p.controls) m.emplace(c.name, &c);
        return m;
    }();
    auto it = index.find(name);
    return it == index.end() ? nullptr : it->second;
}

std::string Control_Values::Text(const std::string& name) const {
    // Uses find and not operator[], so asking for an unknown name gives "" and adds no entry to
    // the map.
    auto it = text.find(name);
    return it == text.end() ? std::string() : it->second;
}

bool Control_Values::Checked(const std::string& name) const {
    auto it = checked.find(name);
    return it != checked.end() && it->second;
}

int Control_Values::Index(const std::string& name) const {
    auto it = index.find(name);
    // -1 stands for no selection. The layout rules compare with fixed indexes, so -1 falls on the
    // "not 0" side of tests such as the one in wifi_station.
    return it == index.end() ? -1 : it->second;
}

Control_Values Designed_Values() {
    // Gives each edit, check box and combo an entry, so the layout rules also find values for
    // controls that ParGen.xml does not hold. Controls of other kinds get none.
    Control_Values v;
    for (const auto& p : Family_Panels())
        for (const auto& c : p.controls) {
            if (c.kind == Kind::Edit) v.text[c.name] = "";
            else if (c.kind == Kind::Check) v.checked[c.name] = false;
            else if (c.kind == Kind::Combo) v.index[c.name] = c.item_index;
        }
    return v;
}

// ---------------------------------------------------------------------------------------------
// ParGen.xml

const std::vector<ParGen_Element>& ParGen_Elements() {
    using K = Value_Kind;
    // Columns: XML element, control, how the value is converted, and the default in the same text
    // form as in the file. The row order is the order in which Write_ParGen writes the elements.
    static const std::vector<ParGen_Element> elements = {
        {"Eth_Conn_Device_Name", "E_EthConn_Device_Name", K::Text, ""},
        {"Eth_Conn_DHCP_Cable", "CB_EthConn_En_DHCP_Cable", K::Check, "0"},
        {"Eth_Conn_DHCP_WiFi", "CB_EthConn_En_DHCP_WiFi", K::Check, "0"},
        {"Eth_Conn_Enable_DNS", "CB_EthConn_Enable_DNS", K::Check, "0"},
        {"Eth_Conn_Primary_DNS1", "E_EthConn_Pri_DNS_IP1", K::Text, "8"},
        {"Eth_Conn_Primary_DNS2", "E_EthConn_Pri_DNS_IP2", K::Text, "8"},
        {"Eth_Conn_Primary_DNS3", "E_EthConn_Pri_DNS_IP3", K::Text, "8"},
        {"Eth_Conn_Primary_DNS4", "E_EthConn_Pri_DNS_IP4", K::Text, "8"},
        {"Eth_Conn_Secondary_DNS1", "E_EthConn_Sec_DNS_IP1", K::Text, "8"},
        {"Eth_Conn_Secondary_DNS2", "E_EthConn_Sec_DNS_IP2", K::Text, "8"},
        {"Eth_Conn_Secondary_DNS3", "E_EthConn_Sec_DNS_IP3", K::Text, "4"},
        {"Eth_Conn_Secondary_DNS4", "E_EthConn_Sec_DNS_IP4", K::Text, "4"},
        {"IOLink_Slave_Baudrate", "CB_IOLink_Slave_Baudrate", K::Item_Text, "COM1"},
        {"CAN_BAUDRATE", "CB_CAN_Baudrate", K::Item_Index, "9"},
        {"Ethernet_IP1", "E_Ethernet_IP1", K::Text, "192"},
        {"Ethernet_IP2", "E_Ethernet_IP2", K::Text, "168"},
        {"Ethernet_IP3", "E_Ethernet_IP3", K::Text, "0"},
        {"Ethernet_IP4", "E_Ethernet_IP4", K::Text, "5"},
        {"Ethernet_SM1", "E_Ethernet_SM1", K::Text, "255"},
        {"Ethernet_SM2", "E_Ethernet_SM2", K::Text, "255"},
        {"Ethernet_SM3", "E_Ethernet_SM3", K::Text, "255"},
        {"Ethernet_SM4", "E_Ethernet_SM4", K::Text, "0"},
        {"Ethernet_GAT1", "E_Ethernet_GAT1", K::Text, "192"},
        {"Ethernet_GAT2", "E_Ethernet_GAT2", K::Text, "168"},
        {"Ethernet_GAT3", "E_Ethernet_GAT3", K::Text, "0"},
        {"Ethernet_GAT4", "E_Ethernet_GAT4", K::Text, "1"},
        {"Ethernet_EN_GAT", "CB_Ethernet_En_GAT", K::Check, "0"},
        {"PLC_ENABLE", "CB_PLC_Enable", K::Check, "0"},
        {"PLC_TYPE", "CB_PLC_Type", K::Item_Text, "Local"},
    };
    return elements;
}

int Get_IOLink_Slave_Baudrate(const std::string& Baud) {
    // The comparison is exact after trimming. "COM2" gives 1 and "COM3" gives 2; "COM1", "com3"
    // and an empty text all give 0, so this never reports an unknown rate.
    std::string b = Trim(Baud);
    if (b == "COM2") return 1;
    if (b == "COM3") return 2;
    return 0;
}

namespace {

int item_of(const std::string& control, const std::string& itemText) {
    const Control_Def* c = Find_Control(control);
    if (!c) return -1;
    // Exact, case-sensitive match; the first of equal items wins. -1 covers both an unknown
    // control and a text that is not in its list.
    auto it = std::find(c->items.begin(), c->items.end(), itemText);
    return it == c->items.end() ? -1 : static_cast<int>(it - c->items.begin());
}

std::string item_text(const std::string& control, int index) {
    const Control_Def* c = Find_Control(control);
    // The reverse of item_of. The range test comes before the cast to size_t, as -1 would
    // otherwise turn into a huge subscript; no selection is thus written as an empty element.
    if (!c || index < 0 || index >= static_cast<int>(c->items.size())) return "";
    return c->items[static_cast<size_t>(index)];
}

// Puts one element's text into its control as the reader does.
void put_value(const ParGen_Element& e, const std::string& text, Control_Values& v) {
    switch (e.kind) {
    case Value_Kind::Text: v.text[e.control] = text; break;
    // Only the exact text "1" ticks the box. Anything else, such as "true" or an empty element,
    // clears it, whatever the default is.
    case Value_Kind::Check: v.checked[e.control] = text == "1"; break;
    case Value_Kind::Item_Text:
        // The baud rate has its own mapping, which ends at index 0 for unknown text and does not
        // consult the item list or the default column.
        if (std::string(e.control) == "CB_IOLink_Slave_Baudrate") {
            v.index[e.control] = Get_IOLink_Slave_Baudrate(text);
        } else {
            int i = item_of(e.control, text);
            // A text that is not in the list falls back to the default item: an unknown PLC_TYPE
            // selects "Local". The result is still -1 when the default is not in the list either.
            v.index[e.control] = i < 0 ? item_of(e.control, e.def) : i;
        }
        break;
    case Value_Kind::Item_Index: {
        // The default replaces only text that is not a number. For CAN_BAUDRATE, "abc" becomes 9,
        // while a number outside the list is not replaced and ends as -1 below.
        int i = Str_To_Int(text, Str_To_Int(e.def, 0));
        const Control_Def* c = Find_Control(e.control);
        bool inList = c && i >= 0 && i < static_cast<int>(c->items.size());
        v.index[e.control] = inList ? i : -1;
        break;
    }
    }
}

std::string value_text(const ParGen_Element& e, const Control_Values& v) {
    // The reverse of put_value, kind by kind, so that a saved value reads back the same. A missing
    // selection of an Item_Index element is written as "-1", which put_value turns into -1 again.
    switch (e.kind) {
    case Value_Kind::Text: return v.Text(e.control);
    case Value_Kind::Check: return v.Checked(e.control) ? "1" : "0";
    case Value_Kind::Item_Text: return item_text(e.control, v.Index(e.control));
    case Value_Kind::Item_Index: return std::to_string(v.Index(e.control));
    }
    return "";
}

}  // namespace

Control_Values ParGen_Defaults() {
    Control_Values v;
    // The defaults pass through put_value like text from the file, so both follow the same
    // conversion rules. Controls outside the element table get no entry here.
    for (const auto& e : ParGen_Elements()) put_value(e, e.def, v);
    return v;
}

void Read_ParGen(const std::filesystem::path& path, Control_Values& values) {
    // Must come before loading: a missing file, a load that throws and an element that is not
    // there all leave these defaults standing. Values of controls outside the table are not
    // touched.
    for (const auto& e : ParGen_Elements()) put_value(e, e.def, values);
    pugi::xml_document doc;
    if (load_project(doc, path) == LoadResult::Missing) return;
    pugi::xml_node root = xml::first_node(doc);
    for (const auto& e : ParGen_Elements()) {
        xml::ChildText t = xml::child_text(root, e.element);
        // The found flag decides, not the text. An element that is found with empty text still
        // replaces the default, so an address octet can end up empty and then fails Check_ParGen.
        if (t.found) put_value(e, t.text, values);
    }
    // Reached when neither the file's text nor the default is in the PLC type list. Choosing the
    // first entry keeps the combo from standing without a selection.
    if (values.Index("CB_PLC_Type") < 0) values.index["CB_PLC_Type"] = 0;
}

void Write_ParGen(const std::filesystem::path& path, const Control_Values& values) {
    ProjectWriter w(ParGen_Root, ParGen_Comment);
    // Writes the whole table, including values equal to their defaults. Nothing is checked here;
    // OK_ParGen calls Controllo_Dati first.
    for (const auto& e : ParGen_Elements()) w.root().append_child(e.element).text().set(value_text(e, values).c_str());
    w.save(path);
}

namespace {

struct Octet_Check {
    const char* only_when;   // check box that must be ticked, or nullptr: always
    const char* base;        // the four edits base + "1" ... "4"
    // Message for the first octet; the other three must follow it without a gap. A bad third octet
    // of E_Ethernet_SM reports 1138 + 2 = 1140.
    int first_message;
};

// The order matters, since Check_ParGen stops at the first bad octet and so reports the DNS
// addresses before the Ethernet ones.
const Octet_Check Octet_Checks[] = {
    {"CB_EthConn_Enable_DNS", "E_EthConn_Pri_DNS_IP", 1405},
    {"CB_EthConn_Enable_DNS", "E_EthConn_Sec_DNS_IP", 1409},
    {nullptr, "E_Ethernet_IP", 1134},
    {nullptr, "E_Ethernet_SM", 1138},
    {"CB_Ethernet_En_GAT", "E_Ethernet_GAT", 1142},
};

bool octet_ok(const std::string& text) {
    // The fallback -1 lies outside 0 to 255, so text that is not a number is rejected by the same
    // range test.
    int n = Str_To_Int(text, -1);
    return n >= 0 && n <= 255;
}

}  // namespace

int Check_ParGen(const Control_Values& values) {
    for (const auto& c : Octet_Checks) {
        // DNS and gateway octets may hold anything while their check box is off; they are still
        // saved as they stand.
        if (c.only_when && !values.Checked(c.only_when)) continue;
        for (int i = 0; i < 4; ++i)
            if (!octet_ok(values.Text(c.base + std::to_string(i + 1)))) return c.first_message + i;
    }
    return 0;
}

bool Controllo_Dati(const Control_Values& values) {
    // 0 means that all is in order, so no text number in the table may be 0. The user sees one
    // message at a time, that of the first bad octet.
    int failure = Check_ParGen(values);
    if (failure == 0) return true;
    show_error(T(failure));
    return false;
}

Control_Values Show_ParGen(const std::filesystem::path& path) {
    // Starts from the designed values so that each edit, check box and combo has an entry;
    // Read_ParGen then overwrites those the file covers.
    Control_Values v = Designed_Values();
    try {
        Read_ParGen(path, v);
    } catch (const std::exception& e) {
        // Read_ParGen has put every default in place before the file failed.
        show_framework_error(Load_Failure_Message(e.what(), path));
    }
    return v;
}

bool OK_ParGen(const std::filesystem::path& path, const Control_Values& values) {
    // The check comes before the write, so refused values leave the existing file as it was. In
    // both failure cases the user has already had a message, and the caller need only keep the
    // dialog open.
    if (!Controllo_Dati(values)) return false;
    try {
        Write_ParGen(path, values);
    } catch (const std::exception& e) {
        show_framework_error(e.what());
        return false;
    }
    return true;
}

namespace {
// The dialog opened on the configuration and confirmed as it stands.
bool Check_ParGen_Window() { return OK_ParGen(File_ParGen, Show_ParGen(File_ParGen)); }
}  // namespace

// The check saves as well as reads: with no file present, Read_ParGen supplies the defaults, they
// pass the octet check, and OK_ParGen writes them to File_ParGen.
TVK_HEADLESS_CHECK(TFParGen, Check_ParGen_Window);

// ---------------------------------------------------------------------------------------------
// The "." key

namespace {

const std::vector<std::vector<std::string>>& Dot_Chains() {
    // Each chain runs across address borders: after the fourth primary DNS octet comes the first
    // secondary one, and the Ethernet chain goes from IP to SM to GAT. The two chains are not
    // linked.
    static const std::vector<std::vector<std::string>> chains = {
        {"E_EthConn_Pri_DNS_IP1", "E_EthConn_Pri_DNS_IP2", "E_EthConn_Pri_DNS_IP3", "E_EthConn_Pri_DNS_IP4",
         "E_EthConn_Sec_DNS_IP1", "E_EthConn_Sec_DNS_IP2", "E_EthConn_Sec_DNS_IP3", "E_EthConn_Sec_DNS_IP4"},
        {"E_Ethernet_IP1", "E_Ethernet_IP2", "E_Ethernet_IP3", "E_Ethernet_IP4", "E_Ethernet_SM1", "E_Ethernet_SM2",
         "E_Ethernet_SM3", "E_Ethernet_SM4", "E_Ethernet_GAT1", "E_Ethernet_GAT2", "E_Ethernet_GAT3",
         "E_Ethernet_GAT4"},
    };
    return chains;
}

}  // namespace

bool Swallows_Dot(const std::string& control) {
    const Control_Def* c = Find_Control(control);
    // Depends on the octet flag alone, not on the chains. A control can therefore swallow the dot
    // and still have no successor in Next_In_Chain.
    return c && c->octet;
}

std::string Next_In_Chain(const std::string& control) {
    for (const auto& chain : Dot_Chains()) {
        auto it = std::find(chain.begin(), chain.end(), control);
        // The test on it + 1 keeps the last control of a chain from reading past its end. That
        // control, like one in no chain, gets "".
        if (it != chain.end() && it + 1 != chain.end()) return *(it + 1);
    }
    return "";
}

// ---------------------------------------------------------------------------------------------
// Models

const std::vector<Model_Def>& Family_Models() {
    using E = Model_Extra;
    static const char* EC = "CP_Ethernet_Connection";
    static const char* IO = "CP_IOLink_Slave";
    static const char* ETH = "CP_Ethernet";
    static const char* PLC = "CP_PLC";
    // The order of the panels in a row gives both their numbers in Order_TAB_Panels and their
    // order from top to bottom in Move_GroupBoxs. The names must match those in Family_Panels(),
    // or Move_GroupBoxs leaves the panel out.
    static const std::vector<Model_Def> models = {
        {"24123", {EC, IO, "CP_Serial", ETH, PLC}},
        {"24128", {EC, IO, "CP_Modbus_Master", ETH, PLC}},
        {"24125", {EC, IO, "CP_Modbus_Slave", ETH, PLC}},
        {"24129", {EC, IO, "CP_Modbus_TCP_Master", PLC}},
        {"24120", {EC, IO, "CP_Modbus_TCP_Slave", PLC}},
        {"24127", {EC, IO, "CP_BACnet_Master", ETH, PLC}, E::Ethernet_By_BACnet_Master},
        {"24122", {EC, IO, "CP_BACnet_Slave", ETH, PLC}, E::Ethernet_By_BACnet_Slave},
        {"24124", {EC, IO, "CP_CAN", ETH, PLC}},
        {"24126", {EC, IO, "CP_CANopen", ETH, PLC}},
        {"24121", {EC, IO, "CP_DeviceNet_Master", ETH, PLC}},
        {"24143", {EC, IO, "CP_DeviceNet_Slave", ETH, PLC}},
        {"24148", {EC, IO, "CP_EtherCAT_Slave", ETH, PLC}},
        {"24145", {EC, IO, ETH, PLC}},
        {"24149", {EC, IO, "CP_EtherNetIP_Master", PLC}},
        {"24140", {EC, IO, "CP_EtherNetIP", PLC}},
        {"24147", {EC, IO, "CP_IEC61850_Client", PLC}},
        {"24142", {EC, IO, "CP_IEC61850_Server", "CP_TLS_Server", PLC}},
        {"24144", {EC, IO, "CP_J1939", ETH, PLC}},
        {"24146",
         {"CP_Select_Device", EC, IO, "CP_MQTT", ETH, "CP_TLS", "CP_NTP", "CP_WiFi2", "CP_GSM_GPRS", PLC},
         E::Select_Device},
        {"24163", {EC, IO, "CP_NMEA2000", ETH, PLC}},
        {"24168", {EC, IO, "CP_OPC_UA_Client", "CP_NTP", PLC}},
        {"24165", {EC, IO, "CP_OPC_UA_Server", "CP_NTP", PLC}},
        {"24160", {EC, IO, "CP_PROFINET", PLC}},
        {"24167", {EC, IO, "CP_S7_Protocol", PLC}},
        {"24162", {EC, IO, "CP_SNMP_Manager", PLC}},
        {"24164", {EC, IO, "CP_SNMP_Agent", PLC}},
    };
    return models;
}

const Model_Def* Find_Model(const std::string& model) {
    for (const auto& m : Family_Models())
        if (model == m.model) return &m;
    return nullptr;
}

Build_Info This_Build() {
    Build_Info b;
    b.has_wifi = Device_Has_WiFi();
    // name1 and name2 go into the captions of the two WiFi address rows, which apply_enabled sets
    // only when num_ip is 2.
    b.num_ip = Get_Num_IP_Address(b.name1, b.name2);
    return b;
}

std::vector<Panel_Caption> Order_TAB_Panels(const std::string& model) {
    std::vector<Panel_Caption> v;
    const Model_Def* m = Find_Model(model);
    if (!m) return v;
    int n = 0;
    for (const char* p : m->panels) {
        // The number shown counts from 1 and the stored index from 0. For model 24145, CP_PLC is
        // fourth, so its caption starts with "4. " and its index is 3.
        ++n;
        const Panel_Def* def = Find_Panel(p);
        v.push_back({p, std::to_string(n) + ". " + T(def ? def->caption : -1), n - 1});
    }
    return v;
}

// ---------------------------------------------------------------------------------------------
// Re-layout of the panels

namespace {

using Row_Rule = std::function<bool(const std::string& tag, const Control_Values&, const Build_Info&)>;

// Index 0 is the one setting that is not a station; a missing selection (-1) counts as station.
bool wifi_station(const Control_Values& v) { return v.Index("CB_WiFi2_Type") != 0; }

bool bacnet_row(const std::string& tag, int type) {
    // "bip" and "mstp" rows exclude each other, so exactly one of the two groups shows for any
    // type, -1 included. Rows with other tags always stay.
    if (tag == "bip") return type == 0;
    if (tag == "mstp") return type != 0;
    return true;
}

// Which rows a panel shows; a panel without a rule shows all (except "never" rows).
const std::unordered_map<std::string, Row_Rule>& Row_Rules() {
    // Keyed by panel name, while the tags are those of the panel's rows. A tag that a rule does
    // not name gets that rule's last return, which is true in most panels but follows the main
    // check box in the two TLS ones.
    static const std::unordered_map<std::string, Row_Rule> rules = {
        {"CP_Ethernet_Connection",
         [](const std::string& t, const Control_Values&, const Build_Info& b) { return t != "dhcp_wifi" || b.has_wifi; }},
        {"CP_BACnet_Master",
         [](const std::string& t, const Control_Values& v, const Build_Info&) {
             return bacnet_row(t, v.Index("CB_BACnet_Master_Type"));
         }},
        {"CP_BACnet_Slave",
         [](const std::string& t, const Control_Values& v, const Build_Info&) {
             return bacnet_row(t, v.Index("CB_BACnet_Slave_Type"));
         }},
        {"CP_MQTT",
         [](const std::string& t, const Control_Values& v, const Build_Info&) {
             if (t == "will") return v.Checked("CB_MQTT_WillFlag");
             if (t == "conn") return v.Checked("CB_MQTT_PublishTopicConnection");
             return true;
         }},
        {"CP_TLS",
         [](const std::string& t, const Control_Values& v, const Build_Info&) {
             bool on = v.Checked("CB_TLS_Enable");
             if (t == "enable") return true;
             // Certificate and client rows need both the main box and their own. Clearing
             // CB_TLS_Enable hides them without changing their ticks, so they come back as they
             // were.
             if (t == "server_cert") return on && v.Checked("CB_TLS_En_Server_Auth");
             if (t == "client") return on && v.Checked("CB_TLS_En_Client_Auth");
             return on;
         }},
        {"CP_TLS_Server",
         [](const std::string& t, const Control_Values& v, const Build_Info&) {
             return t == "enable" || v.Checked("CB_TLS_Server_Enable");
         }},
        {"CP_SNMP_Agent",
         [](const std::string& t, const Control_Values& v, const Build_Info&) {
             bool v3 = v.Checked("CB_SNMP_Agent_Version3");
             // The levels build on each other: with version 3 ticked, level 0 shows neither group,
             // level 1 shows "auth", and level 2 shows "auth" and "priv".
             int level = v.Index("CB_SNMP_Agent_SecurityLevel");
             if (t == "v3") return v3;
             if (t == "auth") return v3 && (level == 1 || level == 2);
             if (t == "priv") return v3 && level == 2;
             return true;
         }},
        {"CP_WiFi2",
         [](const std::string& t, const Control_Values& v, const Build_Info& b) {
             bool station = wifi_station(v);
             // The second address and the two headings need a station and a build with two IP
             // addresses.
             bool two = station && b.num_ip == 2;
             if (t == "head1" || t == "head2" || t == "ip2") return two;
             if (t == "secure" || t == "ap") return !station;
             // A station always shows the password row. Otherwise it depends on the secure type,
             // and index 0 hides it.
             if (t == "password") return station || v.Index("CB_WiFi2_Secure_Type") != 0;
             if (t == "dhcp") return !station && v.Checked("CB_WiFi2_En_DHCP");
             return true;
         }},
    };
    return rules;
}

bool address_row(const std::string& tag) { return tag == "ip" || tag == "sm" || tag == "gat" || tag == "bip"; }

// Enables and disables the controls of one panel by the settings.
void apply_enabled(const Panel_Def& p, const Control_Values& v, const Build_Info& b, Panel_State& s) {
    bool cableDhcp = v.Checked("CB_EthConn_En_DHCP_Cable");
    bool wifiDhcp = v.Checked("CB_EthConn_En_DHCP_WiFi");
    // DHCP over WiFi locks addresses only in station mode; with type index 0 they stay editable
    // even if the box is ticked.
    bool wifiBlocks = p.name == "CP_WiFi2" && wifi_station(v) && wifiDhcp;
    for (const auto& r : p.rows) {
        bool address = p.address != Address_Rule::None && address_row(r.tag) && cableDhcp;
        bool wifiBlock = wifiBlocks && (r.tag == "ip1" || r.tag == "ip2");
        for (int ci : r.controls) {
            const Control_Def& c = p.controls[static_cast<size_t>(ci)];
            bool box = c.kind == Kind::Check && r.tag == "gat" && p.address == Address_Rule::Octets_And_Box;
            // Cable DHCP locks octets, and the gateway box only in Octets_And_Box panels. WiFi
            // DHCP locks octets and check boxes of the "ip1" and "ip2" rows. Other controls in
            // these rows stay as they are.
            if ((address && (c.octet || box)) || (wifiBlock && (c.octet || c.kind == Kind::Check)))
                s.controls[c.name].enabled = false;
        }
    }
    if (p.name == "CP_Ethernet_Connection" && b.has_wifi) {
        int device = v.Index("CB_Select_Device_Device");
        // Assigns both ways, unlike the loop above, which only disables. Device 1 leaves the box
        // usable, devices 0 and 2 lock it.
        s.controls["CB_EthConn_En_DHCP_WiFi"].enabled = device != 0 && device != 2;
    }
    if (p.name == "CP_WiFi2" && wifi_station(v) && b.num_ip == 2) {
        s.controls["L_WiFi2_IP1"].caption = T(1331) + " - " + b.name1;
        s.controls["L_WiFi2_IP2"].caption = T(1348) + " - " + b.name2;
    }
}

// Places the rows of one panel and sets its height from the last shown row.
Panel_State relayout_panel(const Panel_Def& p, const Control_Values& v, const Build_Info& b) {
    Panel_State s;
    s.name = p.name;
    auto rule = Row_Rules().find(p.name);
    // Stacking starts where the first row was designed, even if that row is hidden, so the first
    // shown row moves up to that place.
    int next = p.rows.empty() ? 0 : p.rows.front().top;
    int bottom = -1;
    for (const auto& r : p.rows) {
        bool shown = r.tag != "never" && (rule == Row_Rules().end() || rule->second(r.tag, v, b));
        int top = r.top;
        // A hidden row does not advance next, which closes the gap. With panels that do not stack,
        // rows keep their designed top and hidden ones leave their space empty.
        if (p.relayout == Relayout::Stack && shown) {
            top = next;
            next += Row_Step;
        }
        int rowBottom = -1;
        for (int ci : r.controls) {
            const Control_Def& c = p.controls[static_cast<size_t>(ci)];
            Control_State& cs = s.controls[c.name];
            cs.visible = shown;
            // Moves the control by as much as its row, keeping its offset within it: a control at
            // 103 in a row designed at 100 and placed at 70 goes to 73.
            cs.top = c.top + (top - r.top);
            rowBottom = std::max(rowBottom, cs.top + c.height);
        }
        // Takes the last shown row, not the lowest one, so the rows of a panel must be listed from
        // top to bottom.
        if (shown) bottom = rowBottom;
    }
    // The designed height stays when the panel has no re-layout or when no row is shown, in which
    // case bottom is still -1.
    s.height = p.relayout == Relayout::None || bottom < 0 ? p.designed_height : bottom + Header_Height + 12;
    apply_enabled(p, v, b, s);
    return s;
}

Panel_State* find_state(Layout& l, const std::string& name) {
    // The pointer goes into l.panels and is valid only until that vector grows, so look panels up
    // after all of them have been added.
    for (auto& p : l.panels)
        if (p.name == name) return &p;
    return nullptr;
}

void collapse(Panel_State* p, bool folded) {
    // find_state gives null for a panel it does not find, and the callers pass its result straight
    // on. A folded panel is also disabled but stays visible, so it still takes its shown_height()
    // in the stack.
    if (!p) return;
    p->collapsed = folded;
    p->enabled = !folded;
}

void apply_model_extra(const Model_Def& m, const Control_Values& v, Layout& l) {
    switch (m.extra) {
    case Model_Extra::None: break;
    case Model_Extra::Ethernet_By_BACnet_Master:
    case Model_Extra::Ethernet_By_BACnet_Slave: {
        const char* list = m.extra == Model_Extra::Ethernet_By_BACnet_Master ? "CB_BACnet_Master_Type"
                                                                             : "CB_BACnet_Slave_Type";
        // Type 0 hides the separate Ethernet panel; it is the same setting with which bacnet_row
        // shows the "bip" rows.
        if (Panel_State* e = find_state(l, "CP_Ethernet")) e->visible = v.Index(list) != 0;
        break;
    }
    case Model_Extra::Select_Device: {
        int device = v.Index("CB_Select_Device_Device");
        // Device 0 folds both panels, device 1 opens WiFi alone, and any other value, -1 included,
        // opens GSM alone.
        collapse(find_state(l, "CP_WiFi2"), device != 1);
        collapse(find_state(l, "CP_GSM_GPRS"), device == 0 || device == 1);
        break;
    }
    }
}

}  // namespace

const Panel_State* Layout::panel(const std::string& name) const {
    for (const auto& p : panels)
        if (p.name == name) return &p;
    return nullptr;
}

const Control_State* Layout::control(const std::string& name) const {
    for (const auto& p : panels) {
        // Only controls that belong to a row, or that apply_enabled has set, have a state; for
        // others the result is null.
        auto it = p.controls.find(name);
        if (it != p.controls.end()) return &it->second;
    }
    return nullptr;
}

Layout Move_GroupBoxs(const std::string& model, const Control_Values& values, const Build_Info& build) {
    Layout l;
    const Model_Def* m = Find_Model(model);
    for (const auto& p : Family_Panels()) {
        // Panels outside the model are laid out as well and merely marked invisible, so their
        // control states can still be looked up.
        l.panels.push_back(relayout_panel(p, values, build));
        bool ofModel = m && std::any_of(m->panels.begin(), m->panels.end(), [&](const char* n) { return p.name == n; });
        l.panels.back().visible = ofModel;
    }
    if (!m) return l;
    // Must run after the visible flags are set, as it can clear one, and before the stacking
    // below, which depends on visibility and folding.
    apply_model_extra(*m, values, l);
    for (const char* n : m->panels) {
        Panel_State* p = find_state(l, n);
        if (!p || !p->visible) continue;
        // The running total is the next free position: at 200, a panel 150 high gets top 200 and
        // raises the total to 350. Skipped panels add nothing, so they leave no gap.
        p->top = l.total_height;
        l.total_height += p->shown_height();
    }
    return l;
}

bool Is_Layout_Trigger(const std::string& control) {
    // Holds the controls whose values decide rows, locks, folding or panel visibility. A control
    // newly read in Row_Rules, apply_enabled or apply_model_extra must be added here, or a change
    // to it does not count as a reason for a new layout.
    static const char* const triggers[] = {
        "CB_BACnet_Master_Type", "CB_BACnet_Slave_Type", "CB_SNMP_Agent_SecurityLevel", "CB_WiFi2_Type",
        "CB_WiFi2_Secure_Type", "CB_Select_Device_Device", "CB_EthConn_En_DHCP_Cable", "CB_EthConn_En_DHCP_WiFi",
        "CB_SNMP_Agent_Version3", "CB_MQTT_WillFlag", "CB_MQTT_PublishTopicConnection", "CB_TLS_Enable",
        "CB_TLS_En_Server_Auth", "CB_TLS_En_Client_Auth", "CB_TLS_Server_Enable", "CB_WiFi2_En_DHCP"};
    return std::any_of(std::begin(triggers), std::end(triggers), [&](const char* t) { return control == t; });
}

// ---------------------------------------------------------------------------------------------
// Texts

const std::vector<Text_Binding>& Set_Lang_Bindings() {
    static const std::vector<Text_Binding> bindings = [] {
        std::vector<Text_Binding> v;
        for (const auto& p : Family_Panels())
            for (const auto& c : p.controls) {
                // A negative number means that the control has no such text. A control with both a
                // caption and a hint gets two bindings.
                if (c.caption >= 0) v.push_back({c.caption, c.name, Binding_Kind::Caption});
                if (c.hint >= 0) v.push_back({c.hint, c.name, Binding_Kind::Hint});
            }
        struct Item_Range {
            const char* list;
            // Both ends are included: 1393 to 1404 gives twelve channel entries. A binding does
            // not store the item's position, so that shows only in the ascending order of the text
            // numbers.
            int first, last;
        };
        for (const Item_Range& r : {Item_Range{"CB_WiFi2_Type", 1329, 1330}, Item_Range{"CB_WiFi2_Secure_Type", 1371, 1374},
                                    Item_Range{"CB_WiFi2_Channel", 1393, 1404}})
            for (int i = r.first; i <= r.last; ++i) v.push_back({i, r.list, Binding_Kind::Item});
        // Ascending order, except that the two texts of the BACnet master's Send IAm row follow 526.
        auto key = [](int i) { return i == 1488 || i == 1489 ? 526.0 + (i - 1487) * 0.1 : static_cast<double>(i); };
        // 1488 sorts as 526.1 and 1489 as 526.2, which puts them between 526 and 527. The stable
        // sort keeps controls that share a text number in panel order.
        std::stable_sort(v.begin(), v.end(), [&](const Text_Binding& a, const Text_Binding& b) {
            return key(a.index) < key(b.index);
        });
        return v;
    }();
    return bindings;
}

}  // namespace tvk::pargen
