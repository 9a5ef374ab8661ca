// The panel engine of the communication settings: which panels a model shows, in which order,
// with which captions and heights, and which controls the settings disable.
#include "core/UParGen.h"
#include "shell/ULanguage.h"

#include <gtest/gtest.h>
#include <set>

using namespace tvk;
using namespace tvk::pargen;

namespace {

struct PanelLayout : ::testing::Test {
    void SetUp() override { Load_Default_Texts(); }
    Control_Values values = Designed_Values();
    Build_Info build;   // no Wi-Fi, one address: this build's device
    Layout layout(const std::string& model = Build_Model) { return Move_GroupBoxs(model, values, build); }
};

TEST_F(PanelLayout, ThisBuildShowsFiveNumberedPanelsInOrder) {
    std::vector<Panel_Caption> order = Order_TAB_Panels(Build_Model);
    const std::vector<std::pair<std::string, std::string>> want = {
        {"CP_Ethernet_Connection", "1. Ethernet Connection"}, {"CP_IOLink_Slave", "2. IO-Link Slave"},
        {"CP_CAN", "3. CAN"}, {"CP_Ethernet", "4. Ethernet"}, {"CP_PLC", "5. PLC"}};
    ASSERT_EQ(order.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(order[i].panel, want[i].first);
        EXPECT_EQ(order[i].caption, want[i].second);
        EXPECT_EQ(order[i].tab_order, static_cast<int>(i));
    }
}

TEST_F(PanelLayout, ThisBuildStacksItsPanelsWithTheirHeights) {
    Layout l = layout();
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
    EXPECT_EQ(l.total_height, 530);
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
    for (const auto& [name, top] : tops) EXPECT_EQ(l.control(name)->top, top) << name;
    for (const char* hidden : {"L_Ethernet_TCP_Port", "E_Ethernet_TCP_Port", "L_Ethernet_UDP_Port", "E_Ethernet_UDP_Port"})
        EXPECT_FALSE(l.control(hidden)->visible) << hidden;
    EXPECT_EQ(l.control("E_Ethernet_GAT1")->top, 66);
    EXPECT_EQ(l.control("Label8")->top, 69);
    EXPECT_EQ(l.control("E_Ethernet_SM4")->top, 36);

    build.has_wifi = true;   // a device with Wi-Fi shows the box and keeps the designed rows
    values.index["CB_Select_Device_Device"] = 1;
    Layout w = layout();
    EXPECT_TRUE(w.control("CB_EthConn_En_DHCP_WiFi")->visible);
    EXPECT_TRUE(w.control("CB_EthConn_En_DHCP_WiFi")->enabled);
    EXPECT_EQ(w.control("E_EthConn_Sec_DNS_IP4")->top, 149);
    EXPECT_EQ(w.panel("CP_Ethernet_Connection")->height, 206);
}

// Cable DHCP disables the address block of the Ethernet panel (13 controls), nothing else.
TEST_F(PanelLayout, CableDhcpDisablesTheAddressBlock) {
    std::vector<std::string> block = {"CB_Ethernet_En_GAT"};
    for (const char* base : {"E_Ethernet_IP", "E_Ethernet_SM", "E_Ethernet_GAT"})
        for (int i = 1; i <= 4; ++i) block.push_back(base + std::to_string(i));
    for (bool dhcp : {true, false}) {
        SCOPED_TRACE(dhcp ? "DHCP on" : "DHCP off");
        values.checked["CB_EthConn_En_DHCP_Cable"] = dhcp;
        Layout l = layout();
        for (const auto& c : block) EXPECT_EQ(l.control(c)->enabled, !dhcp) << c;
        int disabled = 0;
        for (const auto& p : l.panels)
            if (p.visible)
                for (const auto& [name, cs] : p.controls) disabled += cs.enabled ? 0 : 1;
        EXPECT_EQ(disabled, dhcp ? 13 : 0);
        EXPECT_TRUE(l.control("E_EthConn_Pri_DNS_IP1")->enabled);
        EXPECT_TRUE(l.control("CB_PLC_Type")->enabled);
        EXPECT_EQ(l.panel("CP_Ethernet")->height, 123);
    }
}

TEST_F(PanelLayout, EveryModelNamesPanelsOfTheFamily) {
    EXPECT_EQ(Family_Models().size(), 26u);
    EXPECT_EQ(Family_Panels().size(), 35u);
    std::set<std::string> names;
    for (const auto& p : Family_Panels())
        for (const auto& c : p.controls) EXPECT_TRUE(names.insert(c.name).second) << "twice: " << c.name;
    for (const auto& m : Family_Models()) {
        Layout l = layout(m.model);
        int shown = 0;
        int bottom = 0;
        for (const char* p : m.panels) {
            ASSERT_NE(Find_Panel(p), nullptr) << m.model << " " << p;
            const Panel_State* s = l.panel(p);
            if (!s->visible) continue;
            ++shown;
            EXPECT_EQ(s->top, bottom) << m.model << " " << p;
            bottom += s->shown_height();
        }
        EXPECT_EQ(l.total_height, bottom) << m.model;
        EXPECT_GE(shown, 4) << m.model;
    }
}

TEST_F(PanelLayout, BACnetModelHidesTheEthernetPanelForBACnetIP) {
    values.index["CB_BACnet_Master_Type"] = 0;
    Layout ip = layout("24127");
    EXPECT_FALSE(ip.panel("CP_Ethernet")->visible);
    EXPECT_TRUE(ip.control("E_BACnet_IP_Master_IP1")->visible);
    EXPECT_FALSE(ip.control("CB_BACnet_MSTP_Master_Baudrate")->visible);
    EXPECT_EQ(ip.control("L_BACnet_IP_Master_Send_IAm")->top, ip.control("L_BACnet_IP_Master_TimeOut_Polling")->top + 28);
    EXPECT_EQ(Order_TAB_Panels("24127")[4].caption, "5. PLC");

    values.index["CB_BACnet_Master_Type"] = 1;
    Layout mstp = layout("24127");
    EXPECT_TRUE(mstp.panel("CP_Ethernet")->visible);
    EXPECT_FALSE(mstp.control("E_BACnet_IP_Master_IP1")->visible);
    EXPECT_EQ(mstp.control("L_BACnet_MSTP_Master_Baudrate")->top, ip.control("L_BACnet_IP_Master_IP")->top);
    EXPECT_EQ(mstp.panel("CP_BACnet_Master")->height, mstp.control("E_BACnet_MSTP_Master_Device_Instance")->top + 21 + 36);
}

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
        EXPECT_EQ(gsm->top, wifi->top + (c.wifiFolded ? Header_Height : wifi->height)) << c.device;
        EXPECT_EQ(l.panel("CP_Select_Device")->height, 67);
    }
}

TEST_F(PanelLayout, WiFiStationWithTwoAddressesNamesItsBlocks) {
    values.index["CB_WiFi2_Type"] = 1;
    build.num_ip = 2;
    build.name1 = "wlan0";
    build.name2 = "wlan1";
    values.checked["CB_EthConn_En_DHCP_WiFi"] = true;
    Layout l = layout("24146");
    EXPECT_EQ(*l.control("L_WiFi2_IP1")->caption, "IP Address 1 - wlan0");
    EXPECT_EQ(*l.control("L_WiFi2_IP2")->caption, "IP Address 2 - wlan1");
    EXPECT_FALSE(l.control("E_WiFi2_IP2_GAT4")->enabled);
    EXPECT_FALSE(l.control("CB_WiFi2_Channel")->visible);
    EXPECT_EQ(l.control("L_WiFi2_SSID")->top, l.control("CB_WiFi2_IP2_En_GAT")->top + 28);

    build.num_ip = 1;
    Layout one = layout("24146");
    EXPECT_FALSE(one.control("L_WiFi2_IP1")->visible);
    EXPECT_EQ(one.control("L_WiFi2_IP1_IP")->top, one.control("L_WiFi2_Type")->top + 28);
    EXPECT_FALSE(one.control("E_WiFi2_IP2_IP1")->visible);
}

TEST_F(PanelLayout, TriggersAreTheSixListsAndTenBoxes) {
    int n = 0;
    for (const auto& p : Family_Panels())
        for (const auto& c : p.controls) n += Is_Layout_Trigger(c.name) ? 1 : 0;
    EXPECT_EQ(n, 16);
    EXPECT_TRUE(Is_Layout_Trigger("CB_EthConn_En_DHCP_Cable"));
    EXPECT_FALSE(Is_Layout_Trigger("CB_EthConn_Enable_DNS"));
    EXPECT_FALSE(Is_Layout_Trigger("CB_Ethernet_En_GAT"));
}

TEST_F(PanelLayout, TextBindingsRunInIndexOrderWithTheSendIAmRowAfter526) {
    const auto& b = Set_Lang_Bindings();
    ASSERT_FALSE(b.empty());
    std::vector<int> order;
    for (const auto& x : b) {
        EXPECT_NE(Find_Control(x.control), nullptr) << x.control;
        EXPECT_GE(x.index, 406);
        EXPECT_LE(x.index, 1489);
        order.push_back(x.index);
    }
    auto at = [&](int i) { return std::find(order.begin(), order.end(), i) - order.begin(); };
    EXPECT_EQ(at(1488), at(526) + 1);
    EXPECT_EQ(at(1489), at(526) + 2);
    EXPECT_EQ(at(528), at(526) + 3);
    int items = 0;
    for (const auto& x : b) items += x.kind == Binding_Kind::Item ? 1 : 0;
    EXPECT_EQ(items, 2 + 4 + 12);
    EXPECT_EQ(T(1328), " ");
    EXPECT_EQ(T(1393), "Auto Search");
    EXPECT_EQ(T(1165), "Error EtherNet/IP!! Number Byte Input must be between 0 and ");
    EXPECT_EQ(T(1457), "Error WiFi - IP Address 2 !! Gateway 4 must be between 0 and 255");
    EXPECT_EQ(T(1310), "Obtain an IP Address Automatically (DHCP for Cable Connection)");
}

}  // namespace
