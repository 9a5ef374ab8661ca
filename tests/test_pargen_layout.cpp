// The panel engine of the communication settings: which panels a model shows, in which order,
// with which captions and heights, and which controls the settings disable.
#include "core/UParGen.h"
#include "shell/ULanguage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace tvk;
using namespace tvk::pargen;

namespace {

// A test changes values or build and calls layout() again; each call returns its own Layout, so
// two results can be kept side by side and compared. GoogleTest makes a new fixture for each test,
// so a change does not reach the next one.
struct PanelLayout : ::testing::Test {
    // The captions and the T() texts are compared with the default wording, so that wording has to
    // be loaded before a test asks for them.
    void SetUp() override { Load_Default_Texts(); }
    Control_Values values = Designed_Values();
    Build_Info build;   // no Wi-Fi, one address: this build's device
    Layout layout(const std::string& model = Build_Model) { return Move_GroupBoxs(model, values, build); }
};

TEST_F(PanelLayout, ThisBuildShowsFiveNumberedPanelsInOrder) {
    // The order depends on the model alone: neither the values nor the build are passed in, so the
    // numbers in the captions cannot change with the settings.
    std::vector<Panel_Caption> order = Order_TAB_Panels(Build_Model);
    const std::vector<std::pair<std::string, std::string>> want = {
        {"CP_Ethernet_Connection", "1. Ethernet Connection"}, {"CP_IOLink_Slave", "2. IO-Link Slave"},
        {"CP_CAN", "3. CAN"}, {"CP_Ethernet", "4. Ethernet"}, {"CP_PLC", "5. PLC"}};
    // This is an ASSERT because the loop indexes order by the positions of want; a shorter order
    // would be read past its end.
    ASSERT_EQ(order.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(order[i].panel, want[i].first);
        EXPECT_EQ(order[i].caption, want[i].second);
        // tab_order counts from 0 and the caption from 1: CP_CAN has tab_order 2 and the caption
        // "3. CAN".
        EXPECT_EQ(order[i].tab_order, static_cast<int>(i));
    }
}

TEST_F(PanelLayout, ThisBuildStacksItsPanelsWithTheirHeights) {
    Layout l = layout();
    // The columns are name, top and height. Each top is the top plus the height of the row before:
    // 178 + 67 = 245, 245 + 67 = 312, 312 + 123 = 435. A changed height therefore moves all the
    // tops after it, and the total.
    const std::vector<std::tuple<std::string, int, int>> want = {{"CP_Ethernet_Connection", 0, 178},
                                                                 {"CP_IOLink_Slave", 178, 67},
                                                                 {"CP_CAN", 245, 67},
                                                                 {"CP_Ethernet", 312, 123},
                                                                 {"CP_PLC", 435, 95}};
    std::set<std::string> shown;
    for (const auto& [name, top, height] : want) {
        const Panel_State* p = l.panel(name);
        ASSERT_NE(p, nullptr) << name;
        EXPECT_TRUE(p->visible) << name;
        EXPECT_EQ(p->top, top) << name;
        EXPECT_EQ(p->height, height) << name;
        shown.insert(name);
    }
    // The bottom of the last shown panel, 435 + 95.
    EXPECT_EQ(l.total_height, 530);
    // The layout has an entry for hidden panels too, so panel() finds them and the visible flag
    // has to be asked. The loop below checks that flag for the ones that are not in want.
    EXPECT_EQ(l.panels.size(), Family_Panels().size());
    for (const auto& p : l.panels)
        if (!shown.count(p.name)) {
            EXPECT_FALSE(p.visible) << p.name;
        }
}

TEST_F(PanelLayout, EthernetConnectionRowsMoveUpOverTheHiddenWiFiBox) {
    Layout l = layout();
    EXPECT_FALSE(l.control("CB_EthConn_En_DHCP_WiFi")->visible);
    const std::vector<std::pair<std::string, int>> tops = {
        {"CB_EthConn_En_DHCP_Cable", 40}, {"CB_EthConn_Enable_DNS", 68}, {"L_EthConn_Primary_DNS", 96},
        {"Label172", 96}, {"E_EthConn_Pri_DNS_IP1", 93}, {"L_EthConn_Secondary_DNS", 124},
        {"Label177", 124}, {"E_EthConn_Sec_DNS_IP4", 121}};
    // Rows are 28 apart, and a label stands 3 lower than the edit field of its row: 96 against 93
    // for the primary DNS, 124 against 121 for the secondary.
    for (const auto& [name, top] : tops) EXPECT_EQ(l.control(name)->top, top) << name;
    for (const char* hidden : {"L_Ethernet_TCP_Port", "E_Ethernet_TCP_Port", "L_Ethernet_UDP_Port", "E_Ethernet_UDP_Port"})
        EXPECT_FALSE(l.control(hidden)->visible) << hidden;
    // The gateway row fixes the height of the Ethernet panel: top 66 plus 57 for the control, the
    // header and the margin is the 123 expected in the stacking test.
    EXPECT_EQ(l.control("E_Ethernet_GAT1")->top, 66);
    EXPECT_EQ(l.control("Label8")->top, 69);
    EXPECT_EQ(l.control("E_Ethernet_SM4")->top, 36);

    build.has_wifi = true;   // a device with Wi-Fi shows the box and keeps the designed rows
    // Index 1 is the device for which the Wi-Fi panel unfolds; see
    // SelectDeviceFoldsTheWiFiAndGsmPanels.
    values.index["CB_Select_Device_Device"] = 1;
    Layout w = layout();
    EXPECT_TRUE(w.control("CB_EthConn_En_DHCP_WiFi")->visible);
    EXPECT_TRUE(w.control("CB_EthConn_En_DHCP_WiFi")->enabled);
    // One row of 28 lower than without the box: 121 + 28 = 149. The panel grows by the same row,
    // from 178 to 206.
    EXPECT_EQ(w.control("E_EthConn_Sec_DNS_IP4")->top, 149);
    EXPECT_EQ(w.panel("CP_Ethernet_Connection")->height, 206);
}

// Cable DHCP disables the address block of the Ethernet panel (13 controls), nothing else.
TEST_F(PanelLayout, CableDhcpDisablesTheAddressBlock) {
    // The gateway box plus four fields each for the IP address, the mask and the gateway: 1 + 3 *
    // 4 = 13, the count expected below.
    std::vector<std::string> block = {"CB_Ethernet_En_GAT"};
    for (const char* base : {"E_Ethernet_IP", "E_Ethernet_SM", "E_Ethernet_GAT"})
        for (int i = 1; i <= 4; ++i) block.push_back(base + std::to_string(i));
    // The run with DHCP off comes second, so it also shows that a new layout enables the controls
    // again instead of carrying over the disabled state.
    for (bool dhcp : {true, false}) {
        SCOPED_TRACE(dhcp ? "DHCP on" : "DHCP off");
        values.checked["CB_EthConn_En_DHCP_Cable"] = dhcp;
        Layout l = layout();
        for (const auto& c : block) EXPECT_EQ(l.control(c)->enabled, !dhcp) << c;
        int disabled = 0;
        // Controls of hidden panels are left out of the count, whatever their state; the 13
        // concerns what this build's user can see.
        for (const auto& p : l.panels)
            if (p.visible)
                for (const auto& [name, cs] : p.controls) disabled += cs.enabled ? 0 : 1;
        // The block is already known to be disabled, so a total of 13 leaves no room for another
        // disabled control in a visible panel.
        EXPECT_EQ(disabled, dhcp ? 13 : 0);
        EXPECT_TRUE(l.control("E_EthConn_Pri_DNS_IP1")->enabled);
        EXPECT_TRUE(l.control("CB_PLC_Type")->enabled);
        // Disabling does not hide: the rows stay in place and the height is the same in both runs.
        EXPECT_EQ(l.panel("CP_Ethernet")->height, 123);
    }
}

TEST_F(PanelLayout, EveryModelShowsItsPanelsInOrderWithTheirCaptions) {
    // The family's table of models: each model's panels in their order, with their captions.
    struct Model_Row {
        // The key handed to Find_Model, Order_TAB_Panels and layout(); the two lists after it run
        // in parallel, one caption for each panel.
        const char* model;
        std::vector<std::string> panels, captions;
    };
    const std::string EC = "CP_Ethernet_Connection", IOL = "CP_IOLink_Slave", ETH = "CP_Ethernet", PLC = "CP_PLC";
    const std::vector<Model_Row> rows = {
        {"24123", {EC, IOL, "CP_Serial", ETH, PLC},
         {"1. Ethernet Connection", "2. IO-Link Slave", "3. Serial", "4. Ethernet", "5. PLC"}},
        {"24128", {EC, IOL, "CP_Modbus_Master", ETH, PLC},
         {"1. Ethernet Connection", "2. IO-Link Slave", "3. Modbus Master", "4. Ethernet", "5. PLC"}},
        {"24125", {EC, IOL, "CP_Modbus_Slave", ETH, PLC},
         {"1. Ethernet Connection", "2. IO-Link Slave", "3. Modbus Slave", "4. Ethernet", "5. PLC"}},
        {"24129", {EC, IOL, "CP_Modbus_TCP_Master", PLC},
         {"1. Ethernet Connection", "2. IO-Link Slave", "3. Modbus TCP Master", "4. PLC"}},
        {"24120", {EC, IOL, "CP_Modbus_TCP_Slave", PLC},
         {"1. Ethernet Connection", "2. IO-Link Slave", "3. Modbus TCP Slave", "4. PLC"}},
        {"24127", {EC, IOL, "CP_BACnet_Master", ETH, PLC},
         {"1. Ethernet Connection", "2. IO-Link Slave", "3. BACnet Master", "4. Ethernet", "5. PLC"}},
        {"24122", {EC, IOL, "CP_BACnet_Slave", ETH, PLC},
         {"1. Ethernet Connection", "2. IO-Link Slave", "3. BACnet Slave", "4. Ethernet", "5. PLC"}},
        {"24124", {EC, IOL, "CP_CAN", ETH, PLC},
         {"1. Ethernet Connection", "2. IO-Link Slave", "3. CAN", "4. Ethernet", "5. PLC"}},
        {"24126", {EC, IOL, "CP_CANopen", ETH, PLC},
         {"1. Ethernet Connection", "2. IO-Link Slave", "3. CANopen", "4. Ethernet", "5. PLC"}},
        {"24121", {EC, IOL, "CP_DeviceNet_Master", ETH, PLC},
         {"1. Ethernet Connection", "2. IO-Link Slave", "3. DeviceNet Master", "4. Ethernet", "5. PLC"}},
        {"24143", {EC, IOL, "CP_DeviceNet_Slave", ETH, PLC},
         {"1. Ethernet Connection", "2. IO-Link Slave", "3. DeviceNet Slave", "4. Ethernet", "5. PLC"}},
        {"24148", {EC, IOL, "CP_EtherCAT_Slave", ETH, PLC},
         {"1. Ethernet Connection", "2. IO-Link Slave", "3. EtherCAT Slave", "4. Ethernet", "5. PLC"}},
        {"24145", {EC, IOL, ETH, PLC}, {"1. Ethernet Connection", "2. IO-Link Slave", "3. Ethernet", "4. PLC"}},
        {"24149", {EC, IOL, "CP_EtherNetIP_Master", PLC},
         {"1. Ethernet Connection", "2. IO-Link Slave", "3. EtherNet/IP Master", "4. PLC"}},
        {"24140", {EC, IOL, "CP_EtherNetIP", PLC},
         {"1. Ethernet Connection", "2. IO-Link Slave", "3. EtherNet/IP", "4. PLC"}},
        {"24147", {EC, IOL, "CP_IEC61850_Client", PLC},
         {"1. Ethernet Connection", "2. IO-Link Slave", "3. IEC61850 Client", "4. PLC"}},
        {"24142", {EC, IOL, "CP_IEC61850_Server", "CP_TLS_Server", PLC},
         {"1. Ethernet Connection", "2. IO-Link Slave", "3. IEC61850 Server", "4. TLS (Transport Layer Security) Server",
          "5. PLC"}},
        {"24144", {EC, IOL, "CP_J1939", ETH, PLC},
         {"1. Ethernet Connection", "2. IO-Link Slave", "3. J1939", "4. Ethernet", "5. PLC"}},
        {"24146", {"CP_Select_Device", EC, IOL, "CP_MQTT", ETH, "CP_TLS", "CP_NTP", "CP_WiFi2", "CP_GSM_GPRS", PLC},
         {"1. Select Device", "2. Ethernet Connection", "3. IO-Link Slave", "4. MQTT", "5. Ethernet",
          "6. TLS (Transport Layer Security)", "7. NTP (Network Time Protocol)", "8. Wi-Fi", "9. GSM / GPRS / LTE",
          "10. PLC"}},
        {"24163", {EC, IOL, "CP_NMEA2000", ETH, PLC},
         {"1. Ethernet Connection", "2. IO-Link Slave", "3. NMEA 2000", "4. Ethernet", "5. PLC"}},
        {"24168", {EC, IOL, "CP_OPC_UA_Client", "CP_NTP", PLC},
         {"1. Ethernet Connection", "2. IO-Link Slave", "3. OPC UA Client", "4. NTP (Network Time Protocol)", "5. PLC"}},
        {"24165", {EC, IOL, "CP_OPC_UA_Server", "CP_NTP", PLC},
         {"1. Ethernet Connection", "2. IO-Link Slave", "3. OPC UA Server", "4. NTP (Network Time Protocol)", "5. PLC"}},
        {"24160", {EC, IOL, "CP_PROFINET", PLC}, {"1. Ethernet Connection", "2. IO-Link Slave", "3. PROFINET", "4. PLC"}},
        {"24167", {EC, IOL, "CP_S7_Protocol", PLC}, {"1. Ethernet Connection", "2. IO-Link Slave", "3. S7comm", "4. PLC"}},
        {"24162", {EC, IOL, "CP_SNMP_Manager", PLC},
         {"1. Ethernet Connection", "2. IO-Link Slave", "3. SNMP Manager", "4. PLC"}},
        {"24164", {EC, IOL, "CP_SNMP_Agent", PLC},
         {"1. Ethernet Connection", "2. IO-Link Slave", "3. SNMP Agent", "4. PLC"}},
    };
    // The rows name different models, and each must be found below. With equal sizes the table
    // thus covers the whole family, and a new model makes the test fail until it gets a row here.
    ASSERT_EQ(Family_Models().size(), rows.size());
    EXPECT_EQ(Family_Panels().size(), 35u);
    std::set<std::string> names;
    // Find_Control and Layout::control() look a control up by its name without the panel, so a
    // name used in two panels would make the result ambiguous. insert().second is false at the
    // second use.
    for (const auto& p : Family_Panels())
        for (const auto& c : p.controls) EXPECT_TRUE(names.insert(c.name).second) << "twice: " << c.name;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.model);
        ASSERT_NE(Find_Model(row.model), nullptr);
        std::vector<std::string> panels, captions;
        std::vector<int> tabs, wantTabs;
        for (const auto& p : Order_TAB_Panels(row.model)) {
            panels.push_back(p.panel);
            captions.push_back(p.caption);
            tabs.push_back(p.tab_order);
            // The size before the push is the next position, so the list becomes 0, 1, 2 and so
            // on, as long as the order that was returned.
            wantTabs.push_back(static_cast<int>(wantTabs.size()));
        }
        EXPECT_EQ(panels, row.panels);
        EXPECT_EQ(captions, row.captions);
        EXPECT_EQ(tabs, wantTabs);
        // The shown panels stand one below the other, the hidden ones take no room.
        Layout l = layout(row.model);
        // The running bottom edge: the place where the next shown panel has to start.
        int bottom = 0;
        for (const auto& p : row.panels) {
            const Panel_State* s = l.panel(p);
            ASSERT_NE(s, nullptr) << p;
            // A panel that belongs to the model can still be hidden by a setting, as the Ethernet
            // panel of a BACnet model is at type 0. It adds nothing to the bottom edge, though it
            // keeps its number in the caption.
            if (!s->visible) continue;
            EXPECT_EQ(s->top, bottom) << p;
            // shown_height() and not height, because a folded panel takes only its header's room
            // in the stack.
            bottom += s->shown_height();
        }
        EXPECT_EQ(l.total_height, bottom);
        // Panels that do not belong to the model must be hidden, which the loop over row.panels
        // cannot notice.
        for (const auto& p : l.panels)
            if (std::find(row.panels.begin(), row.panels.end(), p.name) == row.panels.end()) {
                EXPECT_FALSE(p.visible) << p.name;
            }
    }
}

// Each panel's height: the bottom of its last shown control (designed values) plus the header and 12.
TEST_F(PanelLayout, EveryPanelTakesItsHeightFromItsAnchor) {
    // Each panel with the control whose bottom edge decides its height at the designed values. A
    // setting that hides or shows rows moves the anchor to another control, so a changed default
    // may need another name here.
    const std::vector<std::pair<std::string, std::string>> anchors = {
        {"CP_Ethernet_Connection", "E_EthConn_Sec_DNS_IP4"},
        {"CP_IOLink_Slave", "CB_IOLink_Slave_Baudrate"},
        {"CP_Serial", "CB_Serial_StopBits"},
        {"CP_Modbus_Master", "E_ModbusMaster_CyclicDelay"},
        {"CP_Modbus_Slave", "CB_ModbusSlave_ReadInput"},
        {"CP_Modbus_TCP_Master", "E_ModbusTCPMaster_CyclicDelay"},
        {"CP_Modbus_TCP_Slave", "E_ModbusTCPSlave_Port"},
        {"CP_BACnet_Master", "E_BACnet_IP_Master_Send_IAm"},
        {"CP_BACnet_Slave", "CB_BACnet_Slave_Desc_32_Chars"},
        {"CP_CAN", "CB_CAN_Baudrate"},
        {"CP_CANopen", "E_CANopen_SDO_Timeout"},
        {"CP_DeviceNet_Master", "CB_DeviceNet_Master_Baudrate"},
        {"CP_DeviceNet_Slave", "E_DeviceNet_Slave_NumByteOut"},
        {"CP_EtherCAT_Slave", "E_EtherCAT_Slave_Node_Address"},
        {"CP_Ethernet", "E_Ethernet_GAT4"},
        {"CP_EtherNetIP_Master", "E_EtherNetIP_Master_Port"},
        {"CP_EtherNetIP", "E_EtherNetIP_NByte_Out"},
        {"CP_IEC61850_Client", "E_IEC61850_Client_AppID"},
        {"CP_IEC61850_Server", "E_IEC61850_Server_Password"},
        {"CP_TLS_Server", "CB_TLS_Server_Enable"},          // TLS not enabled
        {"CP_J1939", "E_J1939_ID_Device"},
        {"CP_MQTT", "E_MQTT_Password"},
        {"CP_TLS", "CB_TLS_Enable"},                        // TLS not enabled
        {"CP_NTP", "E_NTP_Poll_Time"},
        {"CP_NMEA2000", "CB_NMEA2000_Peer_To_Peer"},
        {"CP_OPC_UA_Server", "E_OPC_UA_Server_Port"},
        {"CP_OPC_UA_Client", "E_OPC_UA_Client_GAT4"},
        {"CP_PROFINET", "E_PROFINET_NByte_Out"},
        {"CP_S7_Protocol", "E_S7_Protocol_GAT4"},
        {"CP_SNMP_Agent", "CB_SNMP_Agent_Version3"},        // version 3 off
        {"CP_SNMP_Manager", "E_SNMP_Manager_NameStation"},
        {"CP_WiFi2", "CB_WiFi2_Channel"},                   // Access Point
        {"CP_GSM_GPRS", "E_GSM_GPRS_Password"},
        {"CP_PLC", "CB_PLC_Type"},
    };
    // A new panel in the family breaks this count until it gets an anchor row.
    ASSERT_EQ(anchors.size() + 1, Family_Panels().size());   // and Select Device, which keeps 67
    for (const auto& [panel, anchor] : anchors) {
        SCOPED_TRACE(panel);
        const auto shows = [&](const Model_Def& m) {
            return std::find(m.panels.begin(), m.panels.end(), panel) != m.panels.end();
        };
        // The first model that contains the panel stands for the others. The ASSERT after it keeps
        // the end iterator from being dereferenced.
        const auto model = std::find_if(Family_Models().begin(), Family_Models().end(), shows);
        ASSERT_NE(model, Family_Models().end());
        Layout l = layout(model->model);
        const Control_State* a = l.control(anchor);
        ASSERT_NE(a, nullptr) << anchor;
        // If the anchor were hidden, another control would decide the height and the row in the
        // table would be out of date.
        EXPECT_TRUE(a->visible);
        // For Ethernet Connection the anchor's top is 121, and the control's height, the header
        // and the 12 add 57, which gives the 178 of the stacking test.
        EXPECT_EQ(l.panel(panel)->height, a->top + Find_Control(anchor)->height + Header_Height + 12);
    }
}

// Type 0 of either BACnet model is BACnet/IP, which has address fields in its own panel, so the
// separate Ethernet panel goes. The second half compares the two sets of rows that share the
// master's panel.
TEST_F(PanelLayout, BACnetModelHidesTheEthernetPanelForBACnetIP) {
    for (const auto& [model, type] : {std::pair{"24127", "CB_BACnet_Master_Type"}, {"24122", "CB_BACnet_Slave_Type"}}) {
        SCOPED_TRACE(model);
        for (int index : {0, 1, 2}) {
            values.index[type] = index;
            // Type 0 hides the Ethernet panel; 1 and 2 both show it.
            EXPECT_EQ(layout(model).panel("CP_Ethernet")->visible, index != 0) << index;
        }
        values.index[type] = 0;
        EXPECT_EQ(Order_TAB_Panels(model)[4].caption, "5. PLC");   // keeps its number with panel 4 hidden
    }
    values.index["CB_BACnet_Master_Type"] = 0;
    // Kept until the end of the test, because the MSTP layout below is measured against its row
    // positions.
    Layout ip = layout("24127");
    EXPECT_FALSE(ip.panel("CP_Ethernet")->visible);
    EXPECT_TRUE(ip.control("E_BACnet_IP_Master_IP1")->visible);
    EXPECT_FALSE(ip.control("CB_BACnet_MSTP_Master_Baudrate")->visible);
    // The two rows are neighbours, one step of 28 apart, with no gap left by the hidden MSTP rows.
    EXPECT_EQ(ip.control("L_BACnet_IP_Master_Send_IAm")->top, ip.control("L_BACnet_IP_Master_TimeOut_Polling")->top + 28);
    EXPECT_EQ(Order_TAB_Panels("24127")[4].caption, "5. PLC");

    values.index["CB_BACnet_Master_Type"] = 1;
    Layout mstp = layout("24127");
    EXPECT_TRUE(mstp.panel("CP_Ethernet")->visible);
    EXPECT_FALSE(mstp.control("E_BACnet_IP_Master_IP1")->visible);
    // The first MSTP row takes the place of the first IP row: both sets start at the same top, and
    // the setting decides which one is shown.
    EXPECT_EQ(mstp.control("L_BACnet_MSTP_Master_Baudrate")->top, ip.control("L_BACnet_IP_Master_IP")->top);
    // The MSTP rows have a last control of their own, so the height follows from that one: 21 for
    // the field, 36 for the header and the margin.
    EXPECT_EQ(mstp.panel("CP_BACnet_Master")->height, mstp.control("E_BACnet_MSTP_Master_Device_Instance")->top + 21 + 36);
}

// Device 0 folds both panels, 1 opens Wi-Fi, 2 opens GSM. Folding differs from hiding: the header
// stays in the stack, while the panel is disabled.
TEST_F(PanelLayout, SelectDeviceFoldsTheWiFiAndGsmPanels) {
    struct Case {
        int device;
        bool wifiFolded, gsmFolded;
    };
    for (const Case c : {Case{0, true, true}, Case{1, false, true}, Case{2, true, false}}) {
        values.index["CB_Select_Device_Device"] = c.device;
        Layout l = layout("24146");
        const Panel_State* wifi = l.panel("CP_WiFi2");
        const Panel_State* gsm = l.panel("CP_GSM_GPRS");
        EXPECT_EQ(wifi->collapsed, c.wifiFolded) << c.device;
        EXPECT_EQ(wifi->enabled, !c.wifiFolded) << c.device;
        EXPECT_EQ(gsm->collapsed, c.gsmFolded) << c.device;
        // The GSM panel follows directly below the Wi-Fi panel, which takes only Header_Height
        // when folded and its full height when open.
        EXPECT_EQ(gsm->top, wifi->top + (c.wifiFolded ? Header_Height : wifi->height)) << c.device;
        EXPECT_EQ(l.panel("CP_Select_Device")->height, 67);
    }
}

TEST_F(PanelLayout, WiFiStationWithTwoAddressesNamesItsBlocks) {
    // Index 1 is "Station"; the item texts are checked in the last test of this fixture.
    values.index["CB_WiFi2_Type"] = 1;
    build.num_ip = 2;
    build.name1 = "wlan0";
    build.name2 = "wlan1";
    values.checked["CB_EthConn_En_DHCP_WiFi"] = true;
    Layout l = layout("24146");
    // The caption joins the number of the address block and the name from the build: block 1 gets
    // name1, block 2 gets name2.
    EXPECT_EQ(*l.control("L_WiFi2_IP1")->caption, "IP Address 1 - wlan0");
    EXPECT_EQ(*l.control("L_WiFi2_IP2")->caption, "IP Address 2 - wlan1");
    EXPECT_FALSE(l.control("E_WiFi2_IP2_GAT4")->enabled);
    // A station shows no channel list, so the SSID row closes up to one step below the last row of
    // the second address block.
    EXPECT_FALSE(l.control("CB_WiFi2_Channel")->visible);
    EXPECT_EQ(l.control("L_WiFi2_SSID")->top, l.control("CB_WiFi2_IP2_En_GAT")->top + 28);

    build.num_ip = 1;
    Layout one = layout("24146");
    // With a single address there is nothing to tell apart: the block's heading goes, its first
    // row moves up to one step below the type row, and the second block is hidden.
    EXPECT_FALSE(one.control("L_WiFi2_IP1")->visible);
    EXPECT_EQ(one.control("L_WiFi2_IP1_IP")->top, one.control("L_WiFi2_Type")->top + 28);
    EXPECT_FALSE(one.control("E_WiFi2_IP2_IP1")->visible);
}

TEST_F(PanelLayout, TriggersAreTheSixListsAndTenBoxes) {
    int n = 0;
    for (const auto& p : Family_Panels())
        for (const auto& c : p.controls) n += Is_Layout_Trigger(c.name) ? 1 : 0;
    // The count runs over the controls of the whole family, so together with the 16 names below it
    // shows that no other control is a trigger. A new trigger needs both a name in the list and a
    // higher count.
    EXPECT_EQ(n, 16);
    for (const char* trigger : {"CB_BACnet_Master_Type", "CB_BACnet_Slave_Type", "CB_SNMP_Agent_SecurityLevel",
                                "CB_WiFi2_Type", "CB_WiFi2_Secure_Type", "CB_Select_Device_Device",
                                "CB_EthConn_En_DHCP_Cable", "CB_EthConn_En_DHCP_WiFi", "CB_SNMP_Agent_Version3",
                                "CB_MQTT_WillFlag", "CB_MQTT_PublishTopicConnection", "CB_TLS_Enable",
                                "CB_TLS_En_Server_Auth", "CB_TLS_En_Client_Auth", "CB_TLS_Server_Enable",
                                "CB_WiFi2_En_DHCP"})
        EXPECT_TRUE(Is_Layout_Trigger(trigger)) << trigger;
    // These two boxes do not start a new layout, although cable DHCP disables the second of them.
    EXPECT_FALSE(Is_Layout_Trigger("CB_EthConn_Enable_DNS"));
    EXPECT_FALSE(Is_Layout_Trigger("CB_Ethernet_En_GAT"));
}

TEST_F(PanelLayout, TextBindingsRunInIndexOrderWithTheSendIAmRowAfter526) {
    // The bindings tie a text index to a control, in the order in which they are applied.
    const auto& b = Set_Lang_Bindings();
    ASSERT_FALSE(b.empty());
    std::vector<int> order;
    for (const auto& x : b) {
        EXPECT_NE(Find_Control(x.control), nullptr) << x.control;
        // The bounds take in 1488 and 1489, which the Send_IAm row uses out of sequence.
        EXPECT_GE(x.index, 406);
        EXPECT_LE(x.index, 1489);
        order.push_back(x.index);
    }
    // Gives the position of a text index in the bindings, or the list's length when the index is
    // not bound. A missing 526 cannot pass below: 1488 would have to stand at length + 1, which
    // at() does not return.
    auto at = [&](int i) { return std::find(order.begin(), order.end(), i) - order.begin(); };
    EXPECT_EQ(at(1488), at(526) + 1);
    EXPECT_EQ(at(1489), at(526) + 2);
    // The two inserted texts take the positions between 526 and 528, so the indexes do not simply
    // ascend here.
    EXPECT_EQ(at(528), at(526) + 3);
    std::map<std::string, std::vector<std::string>> items;
    // Items are gathered in binding order, which is the order of the list's entries. Sorting the
    // bindings by control or text would change what an index such as CB_WiFi2_Type 1 selects.
    for (const auto& x : b)
        if (x.kind == Binding_Kind::Item) items[x.control].push_back(T(x.index));
    // The parentheses round the map keep the preprocessor from taking the commas of its template
    // arguments and braces as further macro arguments.
    EXPECT_EQ(items, (std::map<std::string, std::vector<std::string>>{
                         {"CB_WiFi2_Type", {"Access Point", "Station"}},
                         {"CB_WiFi2_Secure_Type", {"Unsecured", "WPA", "WPA2", "WEP"}},
                         {"CB_WiFi2_Channel", {"Auto Search", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}}}));
    // A single blank and not an empty text.
    EXPECT_EQ(T(1328), " ");
    EXPECT_EQ(T(1393), "Auto Search");
    // This text ends open, with its trailing blank, while 1457 below contains its upper limit.
    EXPECT_EQ(T(1165), "Error EtherNet/IP!! Number Byte Input must be between 0 and ");
    EXPECT_EQ(T(1457), "Error WiFi - IP Address 2 !! Gateway 4 must be between 0 and 255");
    EXPECT_EQ(T(1310), "Obtain an IP Address Automatically (DHCP for Cable Connection)");
}

}  // namespace
