// The panels of the communication settings of the whole product family: one category panel per
// protocol or service, each with its rows of controls as designed. Rows stand 28 pixels apart
// from Top 12; labels at Left 14, values at Left 191; an address is four octet edits with "."
// labels between them.
#include "core/UParGen.h"

#include <string>
#include <utility>

namespace tvk::pargen {

namespace {

// Describes the settings panels as plain data, with no window code involved: Family_Panels builds
// the table on its first call and hands out the same one afterwards. build_family gets each panel
// from a small function that chains Panel_Builder calls, where a call appends a row, places its
// controls and records their text indices. Rows must be added from top to bottom, because a row's
// position comes from the number of rows already there. Helpers such as address_rows and
// bacnet_rows count text indices upwards from a start the panel passes in, so those texts must
// stay consecutive.
constexpr int Label_Left = 14;
constexpr int Value_Left = 191;
constexpr int Value_Width = 238;
constexpr int First_Row_Top = 12;
// The columns interlock: an octet edit is 55 wide and a dot 4, so the first edit ends at 246, its
// dot takes 247 to 251 and the next edit starts at 252. The last edit ends at 374 + 55 = 429, the
// same right edge as a full-width value, 191 + 238.
constexpr int Octet_Lefts[4] = {191, 252, 313, 374};
constexpr int Dot_Lefts[3] = {247, 308, 369};

using Dots = std::vector<std::string>;
using Items = std::vector<std::string>;

// Both ends are included, so numbers(1, 8) gives the eight texts "1" to "8"; a from greater than
// to gives an empty list.
std::vector<std::string> numbers(int from, int to) {
    std::vector<std::string> v;
    for (int i = from; i <= to; ++i) v.push_back(std::to_string(i));
    return v;
}

// A designed selection is a position in such a list, so inserting or reordering entries changes
// what an existing index means: index 3 is "9600" here.
const Items Serial_Rates = {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"};
const Items Parities = {"None", "Odd", "Even"};
const Items Stop_Bits = {"1", "2"};

// Builds one panel row by row.
class Panel_Builder {
public:
    // The caption is a text index, not the text itself. The defaults suit a stacked panel without
    // address rows; a panel with Relayout::None must also call designed_height, since the height
    // is 0 until then.
    Panel_Builder(std::string name, int caption, Relayout relayout = Relayout::Stack,
                  Address_Rule address = Address_Rule::None) {
        p_.name = std::move(name);
        p_.caption = caption;
        p_.relayout = relayout;
        p_.address = address;
    }

    // A label with an edit beside it.
    Panel_Builder& edit(const char* tag, const char* label, int caption, const char* edit, int hint,
                        bool secret = false, int maxLength = 0) {
        // The row has to be opened before anything is added: add files a control under the last
        // row, so without this the label and edit would join the row above, and in a new panel
        // there would be no row at all.
        int t = new_row(tag);
        add_label(label, caption, t);
        // Starting the 21 high edit 3 above the 13 high label roughly centres them on each other:
        // in the first row the label spans 12 to 25 and the edit 9 to 30.
        Control_Def& e = add(edit, Kind::Edit, Value_Left, t - 3, Value_Width, 21);
        e.hint = hint;
        e.secret = secret;
        e.max_length = maxLength;
        return *this;
    }
    // A label with a drop-down list beside it.
    Panel_Builder& combo(const char* tag, const char* label, int caption, const char* combo, int hint, Items items,
                         int selected = 0) {
        int t = new_row(tag);
        add_label(label, caption, t);
        Control_Def& c = add(combo, Kind::Combo, Value_Left, t - 3, Value_Width, 22);
        c.hint = hint;
        c.items = std::move(items);
        c.item_index = selected;
        return *this;
    }
    // A label with an address: four octet edits (base + "1" ... "4") and three "." labels.
    Panel_Builder& octets(const char* tag, const char* label, int caption, const std::string& base, int firstHint,
                          Dots dots = {}) {
        int t = new_row(tag);
        add_label(label, caption, t);
        // Dot names may be given where they don't follow the pattern; a list that is given needs
        // at least three names, because add_octets reads three without checking. An empty list
        // means names derived from the label.
        add_octets(base, firstHint, t - 3, t, dots.empty() ? default_dots(label) : dots);
        return *this;
    }
    // A gateway row: its check box with the four octet edits 2 above it.
    Panel_Builder& gateway(const char* tag, const char* box, int caption, int hint, const std::string& base,
                           int firstHint, Dots dots = {}) {
        int t = new_row(tag);
        add_check(box, caption, hint, Label_Left, t, 175);
        // The dots shift together with the edits, so a dot stays 3 below the top of its edit here
        // just as in an address row (t - 2 and t + 1 here, t - 3 and t there).
        add_octets(base, firstHint, t - 2, t + 1, dots.empty() ? default_dots(box) : dots);
        return *this;
    }
    Panel_Builder& check(const char* tag, const char* box, int caption, int hint) {
        int t = new_row(tag);
        // With nothing beside it the box may use the full row: 14 + 415 = 429, the right edge of
        // the value column.
        add_check(box, caption, hint, Label_Left, t, 415);
        return *this;
    }
    // A check box with an edit beside it.
    Panel_Builder& check_edit(const char* tag, const char* box, int caption, int hint, const char* edit, int editHint) {
        int t = new_row(tag);
        // The box ends at 14 + 175 = 189, just short of the edit at 191, so a wider box would
        // overlap it.
        add_check(box, caption, hint, Label_Left, t, 175);
        add(edit, Kind::Edit, Value_Left, t - 3, Value_Width, 21).hint = editHint;
        return *this;
    }
    // A check box with a link label beside it.
    Panel_Builder& check_link(const char* tag, const char* box, int caption, int hint, const char* link,
                              int linkCaption) {
        int t = new_row(tag);
        add_check(box, caption, hint, Label_Left, t, 171);
        // The link takes its caption from the texts, unlike an edit, and gets no hint: its hint
        // index stays -1.
        add(link, Kind::Link, Value_Left, t, Value_Width, 13).caption = linkCaption;
        return *this;
    }
    // A label standing alone (a heading).
    Panel_Builder& heading(const char* tag, const char* label, int caption) {
        add_label(label, caption, new_row(tag));
        return *this;
    }
    // A label with small check boxes beside it.
    Panel_Builder& label_checks(const char* tag, const char* label, int caption,
                                std::vector<std::pair<const char*, const char*>> boxes, int firstHint) {
        int t = new_row(tag);
        add_label(label, caption, t);
        // The boxes reuse the octet columns, so a row has room for at most four; a fifth would
        // read past Octet_Lefts. Their captions are fixed texts with no text index, while their
        // hints are consecutive texts starting at firstHint.
        for (size_t i = 0; i < boxes.size(); ++i) {
            Control_Def& b = add(boxes[i].first, Kind::Check, Octet_Lefts[i], t, 55, 17);
            b.fixed_caption = boxes[i].second;
            b.hint = firstHint + static_cast<int>(i);
        }
        return *this;
    }
    // Moves one control of the last rows off the row's pattern, as designed.
    Panel_Builder& nudge(const char* name, int dy) {
        // The control must already have been added, because a name that isn't found is passed over
        // silently. Only the control moves; the top recorded for its row stays the same.
        for (auto& c : p_.controls)
            if (c.name == name) c.top += dy;
        return *this;
    }
    Panel_Builder& designed_height(int h) {
        p_.designed_height = h;
        return *this;
    }
    // Moves the panel out and leaves the builder without usable contents, so this must be the last
    // call. Returning by value also lets a chain on a temporary builder end here, since the panel
    // outlives that temporary.
    Panel_Def done() { return std::move(p_); }

private:
    Panel_Def p_;

    // The top follows from the number of rows so far: the first row gets 12, the second 12 + 28 =
    // 40, the third 68. Row tags are not checked for duplicates, and several rows share one on
    // purpose so that the re-layout can address them as a group.
    int new_row(const char* tag) {
        Row_Def r;
        r.tag = tag;
        r.top = First_Row_Top + Row_Step * static_cast<int>(p_.rows.size());
        p_.rows.push_back(r);
        return r.top;
    }
    // Appends a control to the last row and returns it so that the caller can set the remaining
    // fields. The reference is valid only until the next add, because a growing vector may move
    // its elements; finish one control before adding another.
    Control_Def& add(const std::string& name, Kind kind, int left, int top, int width, int height) {
        Control_Def c;
        c.name = name;
        c.kind = kind;
        c.left = left;
        c.top = top;
        c.width = width;
        c.height = height;
        c.row = static_cast<int>(p_.rows.size()) - 1;
        // The index is taken before the control is pushed, so it equals the position the control
        // is about to get. Rows and controls thus refer to each other by index, which survives
        // moving the panel where pointers into the vector might not.
        p_.rows.back().controls.push_back(static_cast<int>(p_.controls.size()));
        p_.controls.push_back(std::move(c));
        return p_.controls.back();
    }
    void add_label(const char* name, int caption, int top) {
        add(name, Kind::Label, Label_Left, top, 170, 13).caption = caption;
    }
    void add_check(const char* name, int caption, int hint, int left, int top, int width) {
        Control_Def& b = add(name, Kind::Check, left, top, width, 17);
        b.caption = caption;
        b.hint = hint;
    }
    void add_octets(const std::string& base, int firstHint, int editTop, int dotTop, const Dots& dots) {
        // Edits are added before the dots, and octet i gets suffix i + 1 and hint firstHint + i:
        // base "E_Ethernet_IP" with first hint 608 gives E_Ethernet_IP1 with 608 up to
        // E_Ethernet_IP4 with 611.
        for (int i = 0; i < 4; ++i) {
            Control_Def& e = add(base + std::to_string(i + 1), Kind::Edit, Octet_Lefts[i], editTop, 55, 21);
            e.hint = firstHint + i;
            e.octet = true;
        }
        // The dots keep caption index -1, so their "." comes from fixed_caption and no language
        // text replaces it.
        for (int i = 0; i < 3; ++i) add(dots[static_cast<size_t>(i)], Kind::Dot, Dot_Lefts[i], dotTop, 4, 13).fixed_caption = ".";
    }
    // The owner is the row's label or, in a gateway row, its check box, which keeps the names
    // distinct within a panel: L_PROFINET_IP gives L_PROFINET_IP_Dot1, and CB_PROFINET_GAT gives
    // CB_PROFINET_GAT_Dot1.
    static Dots default_dots(const std::string& owner) { return {owner + "_Dot1", owner + "_Dot2", owner + "_Dot3"}; }
};

using B = Panel_Builder;
constexpr auto Stack = Relayout::Stack;
constexpr auto Fixed = Relayout::Fixed;
constexpr auto Octets = Address_Rule::Octets;
constexpr auto With_Box = Address_Rule::Octets_And_Box;

// The three address rows most network panels share: address, mask and gateway.
B& address_rows(B& b, const std::string& p, int ipCaption, const char* box = nullptr, const char* gatBase = nullptr) {
    // Control names are built from p; box replaces the check box name for panels that don't follow
    // the CB_..._En_GAT pattern. The c_str() pointers below stay valid long enough because the
    // builder copies names into strings during the call.
    std::string l = "L_" + p + "_";
    std::string e = "E_" + p + "_";
    std::string cb = box ? std::string(box) : "CB_" + p + "_En_GAT";
    std::string gat = gatBase ? std::string(gatBase) : e + "GAT";
    // The three rows use 16 consecutive texts: label and four octet hints for the address, the
    // same for the mask, then caption, hint and four octet hints for the gateway. From 445 the
    // mask starts at 450 and the gateway at 455, and the first text after the block is 461.
    b.octets("ip", (l + "IP").c_str(), ipCaption, e + "IP", ipCaption + 1);
    b.octets("sm", (l + "SM").c_str(), ipCaption + 5, e + "SM", ipCaption + 6);
    b.gateway("gat", cb.c_str(), ipCaption + 10, ipCaption + 11, gat, ipCaption + 12);
    return b;
}

Panel_Def ethernet_connection() {
    // The device name is the only edit in the family with a typing limit, 31 characters. The dots
    // of both DNS rows have names of their own, so they are passed explicitly instead of being
    // derived.
    return B("CP_Ethernet_Connection", 1307)
        .edit("name", "L_EthConn_Device_Name", 1308, "E_EthConn_Device_Name", 1309, false, 31)
        .check("dhcp_cable", "CB_EthConn_En_DHCP_Cable", 1310, 1311)
        .check("dhcp_wifi", "CB_EthConn_En_DHCP_WiFi", 1312, 1313)
        .check("dns", "CB_EthConn_Enable_DNS", 1314, 1315)
        .octets("pri", "L_EthConn_Primary_DNS", 1316, "E_EthConn_Pri_DNS_IP", 1317, {"Label172", "Label173", "Label174"})
        .octets("sec", "L_EthConn_Secondary_DNS", 1321, "E_EthConn_Sec_DNS_IP", 1322,
                {"Label175", "Label176", "Label177"})
        .done();
}

Panel_Def ethernet() {
    // The rows follow the address_rows scheme but are spelled out because their dots have
    // individual names. The nudge must follow the mask row: that row's top is 40, its edits stand
    // at 37, and the fourth one ends up at 36.
    return B("CP_Ethernet", 606, Stack, With_Box)
        .octets("ip", "L_Ethernet_IP", 607, "E_Ethernet_IP", 608, {"Label21", "Label22", "Label23"})
        .octets("sm", "L_Ethernet_SM", 612, "E_Ethernet_SM", 613, {"Label5", "Label6", "Label7"})
        .nudge("E_Ethernet_SM4", -1)
        .gateway("gat", "CB_Ethernet_En_GAT", 617, 618, "E_Ethernet_GAT", 619, {"Label8", "Label9", "Label10"})
        .edit("never", "L_Ethernet_TCP_Port", 629, "E_Ethernet_TCP_Port", 630)
        .edit("never", "L_Ethernet_UDP_Port", 631, "E_Ethernet_UDP_Port", 632)
        .done();
}

Panel_Def plc() {
    // The CB_ prefix says nothing about the kind of control: CB_PLC_Enable is a check box and
    // CB_PLC_Type a drop-down list, so rely on the Kind. The link's text, 1487, comes after those
    // of the type row although the link stands in the row above.
    return B("CP_PLC", 1482)
        .check_link("enable", "CB_PLC_Enable", 1483, 1484, "L_PLC_Diownload", 1487)
        .combo("type", "L_PLC_Type", 1485, "CB_PLC_Type", 1486, {"Local", "Remote", "Local + Remote"})
        .done();
}

// The four rows of a serial port: port, rate, parity and stop bits; c is the first text.
void serial_rows(B& b, const std::string& p, int c, const std::string& parityList) {
    // Takes eight consecutive texts, c to c + 7, a label and a hint per row, so a caller continues
    // at c + 8. The rate list starts at index 3, "9600"; the other lists start at their first
    // entry.
    b.combo("serial", ("L_" + p + "_Serial").c_str(), c, ("CB_" + p + "_Serial").c_str(), c + 1, {"RS232", "RS485"})
        .combo("baud", ("L_" + p + "_Baudrate").c_str(), c + 2, ("CB_" + p + "_Baudrate").c_str(), c + 3, Serial_Rates, 3)
        .combo("parity", ("L_" + p + "_Parity").c_str(), c + 4, parityList.c_str(), c + 5, Parities)
        .combo("stop", ("L_" + p + "_StopBits").c_str(), c + 6, ("CB_" + p + "_StopBits").c_str(), c + 7, Stop_Bits);
}

// Builds both Modbus serial panels, which differ only in the rows after the port settings. Each
// uses the twelve texts after its caption: with caption 431 the port rows take 432 to 439, the
// timeout 440 and 441, and the delay 442 and 443.
Panel_Def serial_master(const char* panel, int caption, const std::string& p, bool master) {
    int c = caption + 1;
    B b(panel, caption);
    serial_rows(b, p, c, "CB_" + p + "_Parity");
    if (master) {
        b.edit("timeout", ("L_" + p + "_TimeOut").c_str(), c + 8, ("E_" + p + "_TimeOut").c_str(), c + 9)
            .edit("delay", ("L_" + p + "_CyclicDelay").c_str(), c + 10, ("E_" + p + "_CyclicDelay").c_str(), c + 11);
    } else {
        b.edit("id", ("L_" + p + "_IDDevice").c_str(), c + 8, ("E_" + p + "_IDDevice").c_str(), c + 9)
            .check("read", ("CB_" + p + "_ReadInput").c_str(), c + 10, c + 11);
    }
    return b.done();
}

Panel_Def serial() {
    B b("CP_Serial", 409);
    // The parity list is named in full because here its prefix is "Cb_", not the "CB_" of the
    // Modbus panels; names are compared exactly, so the difference matters.
    serial_rows(b, "Serial", 410, "Cb_Serial_Parity");
    return b.done();
}

Panel_Def modbus_tcp_master() {
    B b("CP_Modbus_TCP_Master", 444, Stack, With_Box);
    // The address block takes texts 445 to 460, which is why the timeout row continues at 461.
    address_rows(b, "ModbusTCPMaster", 445);
    return b.edit("timeout", "L_ModbusTCPMaster_TimeOut", 461, "E_ModbusTCPMaster_TimeOut", 462)
        .edit("delay", "L_ModbusTCPMaster_CyclicDelay", 463, "E_ModbusTCPMaster_CyclicDelay", 464)
        .done();
}

Panel_Def modbus_tcp_slave() {
    B b("CP_Modbus_TCP_Slave", 465, Stack, With_Box);
    address_rows(b, "ModbusTCPSlave", 466);
    // Row order and text order differ: the check box is placed first with texts 484 and 485, while
    // the port below it uses 482 and 483, directly after the address block.
    return b.check("read", "CB_ModbusTCPSlave_ReadInput", 484, 485)
        .edit("port", "L_ModbusTCPSlave_Port", 482, "E_ModbusTCPSlave_Port", 483)
        .done();
}

const Items BACnet_Types = {"BACnet/IP", "BACnet MS/TP"};
const Items MSTP_Rates = {"9600", "19200", "38400", "76800"};

// The BACnet/IP and MS/TP rows of a BACnet panel; c is the first text of the IP rows.
void bacnet_rows(B& b, const std::string& role, int c, int mstp) {
    // The role becomes part of the control names and is compared exactly further down, so it must
    // be "Master" or "Slave" in this spelling. Rows are tagged "bip" or "mstp" so that the
    // re-layout can treat each variant as one group.
    std::string ip = "BACnet_IP_" + role;
    std::string ms = "BACnet_MSTP_" + role;
    b.octets("bip", ("L_" + ip + "_IP").c_str(), c, "E_" + ip + "_IP", c + 1)
        .octets("bip", ("L_" + ip + "_SM").c_str(), c + 5, "E_" + ip + "_SM", c + 6)
        .gateway("bip", ("CB_" + ip + "_GAT").c_str(), c + 10, c + 11, "E_" + ip + "_GAT", c + 12)
        .edit("bip", ("L_" + ip + "_Port").c_str(), c + 16, ("E_" + ip + "_Port").c_str(), c + 17)
        .edit("bip", ("L_" + ip + "_Device_Name").c_str(), c + 18, ("E_" + ip + "_Device_Name").c_str(), c + 19)
        .edit("bip", ("L_" + ip + "_Device_Identifier").c_str(), c + 20, ("E_" + ip + "_Device_Identifier").c_str(),
              c + 21);
    // The polling texts 511 and 512 continue the master's block that starts at 489 (489 + 22 =
    // 511), whereas the I-Am row uses 1488 and 1489 from elsewhere. The numbers are absolute, so
    // they don't move with c.
    if (role == "Master") {
        b.edit("bip", "L_BACnet_IP_Master_TimeOut_Polling", 511, "E_BACnet_IP_Master_TimeOut_Polling", 512)
            .edit("bip", "L_BACnet_IP_Master_Send_IAm", 1488, "E_BACnet_IP_Master_Send_IAm", 1489);
    }
    // The seven MS/TP rows use mstp to mstp + 13. Their designed tops continue below the IP rows
    // even though the two groups are alternatives: in the slave panel they begin at row index 7,
    // at 12 + 7 * 28 = 208.
    b.combo("mstp", ("L_" + ms + "_Baudrate").c_str(), mstp, ("CB_" + ms + "_Baudrate").c_str(), mstp + 1, MSTP_Rates)
        .combo("mstp", ("L_" + ms + "_Parity").c_str(), mstp + 2, ("CB_" + ms + "_Parity").c_str(), mstp + 3, Parities)
        .edit("mstp", ("L_" + ms + "_Device_Name").c_str(), mstp + 4, ("E_" + ms + "_Device_Name").c_str(), mstp + 5)
        .edit("mstp", ("L_" + ms + "_MAC_Address").c_str(), mstp + 6, ("E_" + ms + "_MAC_Address").c_str(), mstp + 7)
        .edit("mstp", ("L_" + ms + "_Max_Master").c_str(), mstp + 8, ("E_" + ms + "_Max_Master").c_str(), mstp + 9)
        .edit("mstp", ("L_" + ms + "_Max_Info_Frame").c_str(), mstp + 10, ("E_" + ms + "_Max_Info_Frame").c_str(),
              mstp + 11)
        .edit("mstp", ("L_" + ms + "_Device_Instance").c_str(), mstp + 12, ("E_" + ms + "_Device_Instance").c_str(),
              mstp + 13);
}

Panel_Def bacnet_master() {
    // The text blocks must not overlap: the IP rows take 489 to 510, the polling row 511 and 512,
    // and the MS/TP rows 513 to 526, right before the slave panel's caption 527.
    B b("CP_BACnet_Master", 486, Stack, Octets);
    b.combo("type", "L_BACnet_Master_Type", 487, "CB_BACnet_Master_Type", 488, BACnet_Types);
    bacnet_rows(b, "Master", 489, 513);
    return b.done();
}

Panel_Def bacnet_slave() {
    B b("CP_BACnet_Slave", 527, Stack, Octets);
    b.combo("type", "L_BACnet_Slave_Type", 528, "CB_BACnet_Slave_Type", 529, BACnet_Types);
    bacnet_rows(b, "Slave", 530, 552);
    // The network row exists for the slave only and continues the MS/TP texts at 552 + 14 = 566;
    // its "mstp" tag makes it part of that group although it is added outside bacnet_rows.
    return b.edit("mstp", "L_BACnet_MSTP_Slave_Network", 566, "E_BACnet_MSTP_Slave_Network", 567)
        .check("desc", "CB_BACnet_Slave_Desc_32_Chars", 568, 569)
        .done();
}

// Shared by the CANopen and CAN panels, which both select index 9, "1000K"; a rate inserted before
// it would change the designed selection of both.
const Items CAN_Rates = {"10K", "20K", "50K", "62.5K", "100K", "125K", "250K", "500K", "800K", "1000K"};

Panel_Def canopen() {
    return B("CP_CANopen", 573)
        .edit("id", "L_CANopen_IDDevice", 574, "E_CANopen_IDDevice", 575)
        .combo("baud", "L_CANopen_Baudrate", 576, "CB_CANopen_Baudrate", 577, CAN_Rates, 9)
        .check("setope", "CB_CANopen_SetOpe", 578, 579)
        .check_edit("netope", "CB_CANopen_NetOpe", 580, 581, "E_CANopen_NetOpe_Delay", 582)
        .edit("sdo", "L_CANopen_SDO_Timeout", 583, "E_CANopen_SDO_Timeout", 584)
        .done();
}

const Items DeviceNet_Rates = {"125K", "250K", "500K"};

Panel_Def devicenet_master() {
    return B("CP_DeviceNet_Master", 585)
        .edit("id", "L_DeviceNet_Master_IDDevice", 586, "E_DeviceNet_Master_IDDevice", 587)
        .combo("baud", "L_DeviceNet_Master_Baudrate", 588, "CB_DeviceNet_Master_Baudrate", 589, DeviceNet_Rates)
        .done();
}

Panel_Def devicenet_slave() {
    // Both DeviceNet panels leave the rate at index 0, "125K", because no selection is passed.
    return B("CP_DeviceNet_Slave", 590)
        .edit("id", "L_DeviceNet_Slave_IDDevice", 591, "E_DeviceNet_Slave_IDDevice", 592)
        .combo("baud", "L_DeviceNet_Slave_Baudrate", 593, "CB_DeviceNet_Slave_Baudrate", 594, DeviceNet_Rates)
        .edit("in", "L_DeviceNet_Slave_NumByteIn", 595, "E_DeviceNet_Slave_NumByteIn", 596)
        .edit("out", "L_DeviceNet_Slave_NumByteOut", 597, "E_DeviceNet_Slave_NumByteOut", 598)
        .done();
}

Panel_Def ethercat_slave() {
    return B("CP_EtherCAT_Slave", 599)
        .edit("rev", "L_EtherCAT_Slave_Revision_Number", 600, "E_EtherCAT_Slave_Revision_Number", 601)
        .edit("name", "L_EtherCAT_Slave_Name", 602, "E_EtherCAT_Slave_Name", 603)
        .edit("node", "L_EtherCAT_Slave_Node_Address", 604, "E_EtherCAT_Slave_Node_Address", 605)
        .done();
}

Panel_Def ethernetip_master() {
    B b("CP_EtherNetIP_Master", 633, Stack, Octets);
    // The gateway box is called CB_EtherNetIP_Master_GAT, without the "En_" that address_rows
    // would put in, so its name has to be passed.
    address_rows(b, "EtherNetIP_Master", 634, "CB_EtherNetIP_Master_GAT");
    return b.edit("port", "L_EtherNetIP_Master_TunnelPort", 650, "E_EtherNetIP_Master_Port", 651).done();
}

Panel_Def ethernetip() {
    B b("CP_EtherNetIP", 652, Stack, Octets);
    address_rows(b, "EtherNetIP", 653, "CB_EtherNetIP_GAT");
    return b.edit("port", "L_EtherNetIP_TunnelPort", 669, "E_EtherNetIP_TunnelPort", 670)
        .edit("in", "L_EtherNetIP_NByte_In", 671, "E_EtherNetIP_NByte_In", 672)
        .edit("out", "L_EtherNetIP_NByte_Out", 673, "E_EtherNetIP_NByte_Out", 674)
        .done();
}

Panel_Def iec61850_client() {
    B b("CP_IEC61850_Client", 678, Stack, Octets);
    address_rows(b, "IEC61850_Client", 679);
    return b.edit("vlan", "L_IEC61850_Client_VLAN", 695, "E_IEC61850_Client_VLAN", 696)
        .edit("appid", "L_IEC61850_Client_AppID", 697, "E_IEC61850_Client_AppID", 698)
        .done();
}

Panel_Def iec61850_server() {
    B b("CP_IEC61850_Server", 699, Stack, Octets);
    // The address block uses the later texts, 704 to 719, while the port and password rows placed
    // beneath it use 700 to 703. Changing the row order therefore must not renumber the texts.
    address_rows(b, "IEC61850_Server", 704);
    return b.edit("port", "L_IEC61850_Server_Port", 700, "E_IEC61850_Server_Port", 701)
        .edit("password", "L_IEC61850_Server_Password", 702, "E_IEC61850_Server_Password", 703, true)
        .done();
}

Panel_Def tls_server() {
    // With Relayout::Fixed the "tls" rows keep their designed places, so hiding them leaves a gap
    // instead of pulling rows up. They share one tag and are addressed together.
    return B("CP_TLS_Server", 1016, Fixed)
        .check("enable", "CB_TLS_Server_Enable", 1017, 1018)
        .edit("tls", "L_TLS_Server_Key", 1019, "E_TLS_Server_Key", 1020)
        .edit("tls", "L_TLS_Server_Key_Pass", 1021, "E_TLS_Server_Key_Pass", 1022, true)
        .edit("tls", "L_TLS_Server_Server_Cert", 1023, "E_TLS_Server_Server_Cert", 1024)
        .edit("tls", "L_TLS_Server_Root_Cert", 1025, "E_TLS_Server_Root_Cert", 1026)
        .check("tls", "CB_TLS_Server_En_Known_Cert", 1027, 1028)
        .done();
}

Panel_Def j1939() {
    return B("CP_J1939", 720)
        .combo("baud", "L_J1939_Baudrate", 721, "CB_J1939_Baudrate", 722, {"250K", "500K"})
        .edit("timeout", "L_J1939_TimeOut", 723, "E_J1939_TimeOut", 724)
        .check("p2p", "CB_J1939_Enable_Peer_To_Peer", 725, 726)
        .edit("id", "L_J1939_ID_Device", 727, "E_J1939_ID_Device", 728)
        .done();
}

Panel_Def mqtt() {
    // Rows with a common tag form groups: "will" covers topic, message, retained box and QoS, and
    // "conn" the connection message. The connection rows stand before the user name although their
    // texts, 756 to 763, come after it, so the numbers don't follow the screen order.
    return B("CP_MQTT", 729)
        .edit("server", "L_MQTT_Server", 730, "E_MQTT_Server", 731)
        .edit("port", "L_MQTT_Server_Port", 732, "E_MQTT_Server_Port", 733)
        .edit("client", "L_MQTT_Client_ID", 734, "E_MQTT_Client_ID", 735)
        .edit("alive", "L_MQTT_Keep_Alive", 736, "E_MQTT_Keep_Alive", 737)
        .check("clean", "CB_MQTT_Clean_Session", 738, 739)
        .check("willflag", "CB_MQTT_WillFlag", 740, 741)
        .edit("will", "L_MQTT_Will_TopicName", 742, "E_MQTT_Will_TopicName", 743)
        .edit("will", "L_MQTT_Will_Message", 744, "E_MQTT_Will_Message", 745)
        .check("will", "CB_MQTT_Will_Retained", 746, 747)
        .combo("will", "L_MQTT_Will_QoS", 748, "CB_MQTT_Will_QoS", 749, {"0", "1", "2"})
        .check("pubconn", "CB_MQTT_PublishTopicConnection", 756, 757)
        .edit("conn", "L_MQTT_Connection_TopicName", 758, "E_MQTT_Connection_TopicName", 759)
        .edit("conn", "L_MQTT_Connection_Message", 760, "E_MQTT_Connection_Message", 761)
        .check("conn", "CB_MQTT_Connection_Retained", 762, 763)
        .edit("user", "L_MQTT_Username", 750, "E_MQTT_Username", 751)
        .edit("password", "L_MQTT_Password", 752, "E_MQTT_Password", 753, true)
        .edit("never", "L_MQTT_ASync_Send_Time", 754, "E_MQTT_ASync_Send_Time", 755)
        .done();
}

Panel_Def tls() {
    // The three "client" rows share a tag and so act as one group, while the server certificate
    // has its own tag because a separate check box stands above it.
    return B("CP_TLS", 1029)
        .check("enable", "CB_TLS_Enable", 1030, 1031)
        .check("server_auth", "CB_TLS_En_Server_Auth", 1032, 1033)
        .edit("server_cert", "L_TLS_Server_Cert", 1034, "E_TLS_Server_Cert", 1035)
        .check("client_auth", "CB_TLS_En_Client_Auth", 1036, 1037)
        .edit("client", "L_TLS_Client_Cert", 1038, "E_TLS_Client_Cert", 1039)
        .edit("client", "L_TLS_Client_Cert_Key", 1040, "E_TLS_Client_Cert_Key", 1041)
        .edit("client", "L_TLS_Client_Cert_Key_Pass", 1042, "E_TLS_Client_Cert_Key_Pass", 1043, true)
        .done();
}

Panel_Def ntp() {
    return B("CP_NTP", 1044)
        .edit("url", "L_NTP_Server_URL", 1045, "E_NTP_Server_URL", 1046)
        .edit("poll", "L_NTP_Poll_Time", 1047, "E_NTP_Poll_Time", 1048)
        .done();
}

Panel_Def nmea2000() {
    return B("CP_NMEA2000", 840)
        .combo("baud", "L_NMEA2000_Baudrate", 841, "CB_NMEA2000_Baudrate", 842, {"250K"})
        .edit("timeout", "L_NMEA2000_TimeOut", 843, "E_NMEA2000_TimeOut", 844)
        .check("p2p", "CB_NMEA2000_Peer_To_Peer", 845, 846)
        .done();
}

Panel_Def opc_ua_server() {
    B b("CP_OPC_UA_Server", 847, Stack, Octets);
    address_rows(b, "OPC_UA_Server", 848);
    // The port texts are 870 and 871 and don't follow directly on the address block, which ends at
    // 848 + 15 = 863.
    return b.edit("port", "L_OPC_UA_Server_Port", 870, "E_OPC_UA_Server_Port", 871).done();
}

Panel_Def opc_ua_client() {
    B b("CP_OPC_UA_Client", 872, Stack, Octets);
    return address_rows(b, "OPC_UA_Client", 873).done();
}

Panel_Def profinet() {
    B b("CP_PROFINET", 914, Stack, Octets);
    address_rows(b, "PROFINET", 915, "CB_PROFINET_GAT");
    return b.edit("port", "L_PROFINET_TunnelPort", 931, "E_PROFINET_TunnelPort", 932)
        .edit("name", "L_PROFINET_NameStation", 933, "E_PROFINET_NameStation", 934)
        .edit("in", "L_PROFINET_NByte_In", 935, "E_PROFINET_NByte_In", 936)
        .edit("out", "L_PROFINET_NByte_Out", 937, "E_PROFINET_NByte_Out", 938)
        .check_edit("never", "CB_PROFINET_Diagnostic", 939, 940, "E_PROFINET_Diagnostic", 941)
        .done();
}

Panel_Def s7() {
    B b("CP_S7_Protocol", 942, Stack, Octets);
    return address_rows(b, "S7_Protocol", 943).done();
}

Panel_Def snmp_agent() {
    // The security rows are tagged in steps, "v3", "auth" and "priv", so each step can be shown by
    // itself. As the panel is Fixed, a hidden step leaves its place empty. The version boxes take
    // hints 983, 984 and 985, one per box in list order.
    B b("CP_SNMP_Agent", 959, Fixed, Octets);
    address_rows(b, "SNMP_Agent", 960, "CB_SNMP_Agent_GAT");
    return b.edit("name", "L_SNMP_Agent_NameStation", 976, "E_SNMP_Agent_NameStation", 977)
        .edit("contact", "L_SNMP_Agent_Contact", 978, "E_SNMP_Agent_Contact", 979)
        .edit("location", "L_SNMP_Agent_Location", 980, "E_SNMP_Agent_Location", 981)
        .label_checks("version", "L_SNMP_Agent_Version", 982,
                      {{"CB_SNMP_Agent_Version1", "v1"}, {"CB_SNMP_Agent_Version2", "v2c"}, {"CB_SNMP_Agent_Version3", "v3"}},
                      983)
        .edit("v3", "L_SNMP_Agent_User", 986, "E_SNMP_Agent_User", 987)
        .combo("v3", "L_SNMP_Agent_SecurityLevel", 988, "CB_SNMP_Agent_SecurityLevel", 989,
               {"NoAuthority NoPrivacy", "Authority NoPrivacy", "Authority Privacy"})
        .edit("auth", "L_SNMP_Agent_Authority", 990, "E_SNMP_Agent_Authority", 991, true)
        .combo("auth", "L_SNMP_Agent_AuthorityMode", 992, "CB_SNMP_Agent_AuthorityMode", 993, {"MD5", "SHA"})
        .edit("priv", "L_SNMP_Agent_Privacy", 994, "E_SNMP_Agent_Privacy", 995, true)
        .combo("priv", "L_SNMP_Agent_PrivacyMode", 996, "CB_SNMP_Agent_PrivacyMode", 997, {"DES", "AES"})
        .done();
}

Panel_Def snmp_manager() {
    B b("CP_SNMP_Manager", 998, Stack, Octets);
    address_rows(b, "SNMP_Manager", 999, "CB_SNMP_Manager_GAT");
    // The hint is -1, meaning none, because the label's text 1015 is directly followed by the next
    // panel's caption, 1016.
    return b.edit("name", "L_SNMP_Manager_NameStation", 1015, "E_SNMP_Manager_NameStation", -1).done();
}

Panel_Def select_device() {
    // With Relayout::None the height is not computed from the rows, so the designed 67 has to be
    // given and must be adjusted by hand if a row is added.
    return B("CP_Select_Device", 1304, Relayout::None)
        .combo("device", "L_Select_Device_Device", 1305, "CB_Select_Device_Device", 1306,
               {"Only Ethernet Cable ", "Ethernet Cable + Wi-Fi", "Ethernet Cable + GSM / GPRS / LTE"})
        .designed_height(67)
        .done();
}

// One address block of the Wi-Fi panel; c is the text of its heading.
void wifi_block(B& b, const std::string& n, int c) {
    // The heading has a tag of its own, "head1" or "head2", apart from the address rows' "ip1" or
    // "ip2", so it can be shown or hidden separately. A block uses 17 texts, the heading plus 16
    // for the address rows: from 1331 the next one starts at 1348, and that one ends just before
    // the SSID's 1365.
    std::string tag = "ip" + n;
    std::string p = "WiFi2_IP" + n;
    b.heading(("head" + n).c_str(), ("L_" + p).c_str(), c)
        .octets(tag.c_str(), ("L_" + p + "_IP").c_str(), c + 1, "E_" + p + "_IP", c + 2)
        .octets(tag.c_str(), ("L_" + p + "_SM").c_str(), c + 6, "E_" + p + "_SM", c + 7)
        .gateway(tag.c_str(), ("CB_" + p + "_En_GAT").c_str(), c + 11, c + 12, "E_" + p + "_GAT", c + 13);
}

Panel_Def wifi() {
    B b("CP_WiFi2", 1326);
    b.combo("type", "L_WiFi2_Type", 1327, "CB_WiFi2_Type", 1328, {"Access Point", "Station"});
    wifi_block(b, "1", 1331);
    wifi_block(b, "2", 1348);
    // Putting "Auto Search" in front makes the list index equal the channel number: index 0 is the
    // automatic search and index 6 is channel 6. The client list has no such entry, so there index
    // 0 means 1 client.
    Items channels = numbers(1, 11);
    channels.insert(channels.begin(), "Auto Search");
    // The rows below the two address blocks are tagged in two groups: "ap" for the DHCP box,
    // client count and channel, and "dhcp" for the address range, mask and lease time, which stand
    // between them.
    return b.edit("ssid", "L_WiFi2_SSID", 1365, "E_WiFi2_SSID", 1366)
        .combo("secure", "L_WiFi2_Secure_Type", 1369, "CB_WiFi2_Secure_Type", 1370, {"Unsecured", "WPA", "WPA2", "WEP"})
        .edit("password", "L_WiFi2_Password", 1367, "E_WiFi2_Password", 1368, true)
        .check("ap", "CB_WiFi2_En_DHCP", 1375, 1376)
        .octets("dhcp", "L_WiFi2_DHCP_First_IP", 1377, "E_WiFi2_DHCP_First_IP", 1378)
        .octets("dhcp", "L_WiFi2_DHCP_SM", 1382, "E_WiFi2_DHCP_SM", 1383)
        .edit("dhcp", "L_WiFi2_Lease_Time", 1387, "E_WiFi2_Lease_Time", 1388)
        .combo("ap", "L_WiFi2_Max_Client", 1389, "CB_WiFi2_Max_Client", 1390, numbers(1, 8))
        .combo("ap", "L_WiFi2_Channel", 1391, "CB_WiFi2_Channel", 1392, channels)
        .done();
}

Panel_Def gsm() {
    // The PIN and the password are marked secret and so are masked on screen; the user name and
    // APN stay readable.
    return B("CP_GSM_GPRS", 1458)
        .edit("pin", "L_GSM_GPRS_PIN", 1459, "E_GSM_GPRS_PIN", 1460, true)
        .edit("apn", "L_GSM_GPRS_APN", 1461, "E_GSM_GPRS_APN", 1462)
        .combo("auth", "L_GSM_GPRS_AuthType", 1463, "CB_GSM_GPRS_AuthType", 1464, {"None", "PAP", "CHAP"})
        .edit("user", "L_GSM_GPRS_UserName", 1465, "E_GSM_GPRS_UserName", 1466)
        .edit("password", "L_GSM_GPRS_Password", 1467, "E_GSM_GPRS_Password", 1468, true)
        .done();
}

// Expects the label text and the list's hint directly after the caption: 406 gives 407 and 408,
// and the serial panel's caption follows at 409.
Panel_Def one_list(const char* panel, int caption, const char* label, const char* combo, Items items, int selected) {
    return B(panel, caption).combo("list", label, caption + 1, combo, caption + 2, std::move(items), selected).done();
}

// The order of these calls is the order in which the window holds the panels and in which a Layout
// lists them, so moving a line affects both. Which panels a model shows, and in what sequence, is
// defined separately by its Model_Def.
std::vector<Panel_Def> build_family() {
    std::vector<Panel_Def> v;
    v.push_back(ethernet_connection());
    // The entry order has to match Get_IOLink_Slave_Baudrate, which returns 1 for "COM2", 2 for
    // "COM3" and 0 otherwise.
    v.push_back(one_list("CP_IOLink_Slave", 406, "L_IOLink_Slave_Baudrate", "CB_IOLink_Slave_Baudrate",
                         {"COM1", "COM2", "COM3"}, 0));
    v.push_back(serial());
    v.push_back(serial_master("CP_Modbus_Master", 431, "ModbusMaster", true));
    v.push_back(serial_master("CP_Modbus_Slave", 418, "ModbusSlave", false));
    v.push_back(modbus_tcp_master());
    v.push_back(modbus_tcp_slave());
    v.push_back(bacnet_master());
    v.push_back(bacnet_slave());
    v.push_back(one_list("CP_CAN", 570, "L_CAN_Baudrate", "CB_CAN_Baudrate", CAN_Rates, 9));
    v.push_back(canopen());
    v.push_back(devicenet_master());
    v.push_back(devicenet_slave());
    v.push_back(ethercat_slave());
    v.push_back(ethernet());
    v.push_back(ethernetip_master());
    v.push_back(ethernetip());
    v.push_back(iec61850_client());
    v.push_back(iec61850_server());
    v.push_back(tls_server());
    v.push_back(j1939());
    v.push_back(mqtt());
    v.push_back(tls());
    v.push_back(ntp());
    v.push_back(nmea2000());
    v.push_back(opc_ua_server());
    v.push_back(opc_ua_client());
    v.push_back(profinet());
    v.push_back(s7());
    v.push_back(snmp_agent());
    v.push_back(snmp_manager());
    v.push_back(select_device());
    v.push_back(wifi());
    v.push_back(gsm());
    v.push_back(plc());
    return v;
}

}  // namespace

const std::vector<Panel_Def>& Family_Panels() {
    // Built once, on the first call, and never changed afterwards, so references and pointers to
    // panels stay valid until the program shuts down. The first call must come after this file's
    // global lists have been initialised, which rules out calling it from a static initialiser in
    // another file.
    static const std::vector<Panel_Def> panels = build_family();
    return panels;
}

}  // namespace tvk::pargen
