// The communication settings file ParGen.xml, the check on OK and the "." key chains.
#include "core/UParGen.h"
#include "platform/Xml.h"
#include "shell/ULanguage.h"
#include "shell/UComon.h"
#include "support/FakeUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace tvk;
using namespace tvk::pargen;
using namespace tvk::test;

namespace {

// Each test gets its own fixture, hence an empty folder and an empty message list. The tests never
// hand ui to the code under test, yet read from it what was shown. The default texts are loaded
// first because some tests compare whole messages.
struct ParGenFile : ::testing::Test {
    TempDir dir;
    FakeUi ui;
    std::filesystem::path file() const { return dir / "ParGen.xml"; }
    void SetUp() override { Load_Default_Texts(); }

    // A file holding every element with the given texts (element name -> text), others left out.
    void write_elements(const std::vector<std::pair<std::string, std::string>>& elements) {
        // Texts go in unescaped, so callers must not pass markup characters such as < or &.
        // Calling this again replaces the previous file.
        std::string xml = "<Par_Gen>";
        for (const auto& [name, text] : elements) xml += "<" + name + ">" + text + "</" + name + ">";
        dir.write("ParGen.xml", xml + "</Par_Gen><!--SW_VERSION = 1.000-->");
    }
    Control_Values read() {
        // Starts from an empty set of values, so whatever a test finds in the result was put there
        // by Read_ParGen, defaults included.
        Control_Values v;
        Read_ParGen(file(), v);
        return v;
    }
};

// Values that differ from every default.
Control_Values changed_values() {
    Control_Values v = ParGen_Defaults();
    // The quotes, angle brackets and ampersand have to be escaped on writing and restored on
    // reading; the length shows that the name isn't cut.
    v.text["E_EthConn_Device_Name"] = "Gateway-7 <Line \"A\"> & more, a name longer than 31 characters";
    v.checked["CB_EthConn_En_DHCP_Cable"] = true;
    v.checked["CB_EthConn_En_DHCP_WiFi"] = true;
    v.checked["CB_EthConn_Enable_DNS"] = true;
    const char* octets[] = {"E_EthConn_Pri_DNS_IP", "E_EthConn_Sec_DNS_IP", "E_Ethernet_IP", "E_Ethernet_SM",
                            "E_Ethernet_GAT"};
    int n = 10;
    // Numbers run from 10 to 29 across the five groups, so no two octets are equal and a swapped
    // element shows up. The second octet of each group also gets a blank and a zero in front:
    // E_Ethernet_IP2 becomes " 019", which must survive as text and not be normalised to 19.
    for (const char* base : octets)
        for (int i = 1; i <= 4; ++i) v.text[base + std::to_string(i)] = (i == 2 ? " 0" : "") + std::to_string(n++);
    v.index["CB_IOLink_Slave_Baudrate"] = 2;
    v.index["CB_CAN_Baudrate"] = 3;
    v.checked["CB_Ethernet_En_GAT"] = true;
    v.checked["CB_PLC_Enable"] = true;
    v.index["CB_PLC_Type"] = 2;
    return v;
}

// All three kinds of value are compared for each control, whatever its type, so a value stored
// under the wrong kind is noticed as well. Only controls listed in ParGen_Elements are covered.
void expect_same_values(const Control_Values& a, const Control_Values& b) {
    for (const auto& e : ParGen_Elements()) {
        SCOPED_TRACE(e.element);
        EXPECT_EQ(a.Text(e.control), b.Text(e.control));
        EXPECT_EQ(a.Checked(e.control), b.Checked(e.control));
        EXPECT_EQ(a.Index(e.control), b.Index(e.control));
    }
}

TEST_F(ParGenFile, RoundTripWritesTheTwentyNineElementsInOrder) {
    Control_Values v = changed_values();
    Write_ParGen(file(), v);
    expect_same_values(read(), v);

    pugi::xml_document doc;
    // pugixml drops comments by default, so the version comment after the root is only visible
    // with parse_comments.
    ASSERT_TRUE(doc.load_file(file().c_str(), pugi::parse_default | pugi::parse_comments));
    pugi::xml_node root = doc.first_child();
    EXPECT_STREQ(root.name(), "Par_Gen");
    ASSERT_EQ(root.next_sibling().type(), pugi::node_comment);
    EXPECT_STREQ(root.next_sibling().value(), "SW_VERSION = 1.000");
    EXPECT_FALSE(root.next_sibling().next_sibling());
    std::vector<std::string> names;
    for (pugi::xml_node c : root.children()) names.push_back(c.name());
    // Comparing the whole vector checks names, count and order at once; a new or moved element has
    // to be changed here too.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "Eth_Conn_Device_Name", "Eth_Conn_DHCP_Cable", "Eth_Conn_DHCP_WiFi", "Eth_Conn_Enable_DNS",
                         "Eth_Conn_Primary_DNS1", "Eth_Conn_Primary_DNS2", "Eth_Conn_Primary_DNS3",
                         "Eth_Conn_Primary_DNS4", "Eth_Conn_Secondary_DNS1", "Eth_Conn_Secondary_DNS2",
                         "Eth_Conn_Secondary_DNS3", "Eth_Conn_Secondary_DNS4", "IOLink_Slave_Baudrate", "CAN_BAUDRATE",
                         "Ethernet_IP1", "Ethernet_IP2", "Ethernet_IP3", "Ethernet_IP4", "Ethernet_SM1", "Ethernet_SM2",
                         "Ethernet_SM3", "Ethernet_SM4", "Ethernet_GAT1", "Ethernet_GAT2", "Ethernet_GAT3",
                         "Ethernet_GAT4", "Ethernet_EN_GAT", "PLC_ENABLE", "PLC_TYPE"}));
    // The lists are stored in different forms: the IO-Link rate and the PLC type as their item
    // text, so index 2 becomes "COM3", but the CAN rate as its bare index, so 3 stays "3".
    EXPECT_STREQ(root.child_value("IOLink_Slave_Baudrate"), "COM3");
    EXPECT_STREQ(root.child_value("CAN_BAUDRATE"), "3");
    EXPECT_STREQ(root.child_value("PLC_TYPE"), "Local + Remote");
    EXPECT_STREQ(root.child_value("Eth_Conn_DHCP_Cable"), "1");
    EXPECT_EQ(root.child_value("Ethernet_IP2"), v.Text("E_Ethernet_IP2"));
    EXPECT_EQ(v.Text("E_Ethernet_IP2").front(), ' ');
}

// A missing file isn't an error: the reader fills in the defaults and shows no message.
TEST_F(ParGenFile, NoFileGivesEveryDefault) {
    Control_Values v = read();
    const std::vector<std::pair<const char*, std::string>> texts = {
        {"E_EthConn_Device_Name", ""},   {"E_EthConn_Pri_DNS_IP1", "8"}, {"E_EthConn_Pri_DNS_IP2", "8"},
        {"E_EthConn_Pri_DNS_IP3", "8"},  {"E_EthConn_Pri_DNS_IP4", "8"}, {"E_EthConn_Sec_DNS_IP1", "8"},
        {"E_EthConn_Sec_DNS_IP2", "8"},  {"E_EthConn_Sec_DNS_IP3", "4"}, {"E_EthConn_Sec_DNS_IP4", "4"},
        {"E_Ethernet_IP1", "192"},       {"E_Ethernet_IP2", "168"},      {"E_Ethernet_IP3", "0"},
        {"E_Ethernet_IP4", "5"},         {"E_Ethernet_SM1", "255"},      {"E_Ethernet_SM2", "255"},
        {"E_Ethernet_SM3", "255"},       {"E_Ethernet_SM4", "0"},        {"E_Ethernet_GAT1", "192"},
        {"E_Ethernet_GAT2", "168"},      {"E_Ethernet_GAT3", "0"},       {"E_Ethernet_GAT4", "1"}};
    for (const auto& [control, text] : texts) EXPECT_EQ(v.Text(control), text) << control;
    for (const char* box : {"CB_EthConn_En_DHCP_Cable", "CB_EthConn_En_DHCP_WiFi", "CB_EthConn_Enable_DNS",
                            "CB_Ethernet_En_GAT", "CB_PLC_Enable"})
        EXPECT_FALSE(v.Checked(box)) << box;
    EXPECT_EQ(v.Index("CB_IOLink_Slave_Baudrate"), 0);
    // The CAN rate is the one list whose default isn't its first item.
    EXPECT_EQ(v.Index("CB_CAN_Baudrate"), 9);
    EXPECT_EQ(v.Index("CB_PLC_Type"), 0);
    EXPECT_TRUE(ui.messages.empty());
    expect_same_values(ParGen_Defaults(), v);   // what a missing element falls back on
}

// Each element left out of an otherwise complete file takes its own default; the others are read.
TEST_F(ParGenFile, EachMissingElementTakesItsDefault) {
    Control_Values changed = changed_values();
    Write_ParGen(file(), changed);
    pugi::xml_document full;
    xml::load(full, file());
    Control_Values defaults = ParGen_Defaults();
    for (const auto& e : ParGen_Elements()) {
        SCOPED_TRACE(e.element);
        pugi::xml_document doc;
        // A fresh copy of the complete document on each pass keeps removals from adding up, so
        // exactly one element is missing at a time.
        doc.reset(full);
        doc.first_child().remove_child(e.element);
        xml::save(doc, file());
        Control_Values v = read();
        for (const auto& other : ParGen_Elements()) {
            // The conversion to std::string makes this a comparison of characters rather than
            // possibly of pointers. Only the removed element is expected to have its default; the
            // rest must keep the changed values.
            const Control_Values& want = std::string(other.element) == e.element ? defaults : changed;
            EXPECT_EQ(v.Text(other.control), want.Text(other.control)) << other.element;
            EXPECT_EQ(v.Checked(other.control), want.Checked(other.control)) << other.element;
            EXPECT_EQ(v.Index(other.control), want.Index(other.control)) << other.element;
        }
    }
}

TEST_F(ParGenFile, ReaderTakesTextsAsThePartsOfTheDialogDo) {
    struct Case {
        const char* element;
        const char* text;
        const char* control;
        // The marker is -2 because -1 is itself an expected result: a list with nothing selected.
        int index;      // expected list index, or -2 for a check box
        bool checked;
    };
    // For the CAN rate, a number outside the list, such as 10 or -2, selects nothing (-1), while
    // text that is no number falls back on 9. "$5" is read as hexadecimal. The IO-Link rate is
    // trimmed but case-sensitive, so " COM3 " gives 2 and "com3" gives 0. A box is ticked by
    // exactly "1"; even " 1" leaves it clear.
    const Case cases[] = {
        {"CAN_BAUDRATE", "3", "CB_CAN_Baudrate", 3, false},
        {"CAN_BAUDRATE", "$5", "CB_CAN_Baudrate", 5, false},
        {"CAN_BAUDRATE", "10", "CB_CAN_Baudrate", -1, false},
        {"CAN_BAUDRATE", "-2", "CB_CAN_Baudrate", -1, false},
        {"CAN_BAUDRATE", "fast", "CB_CAN_Baudrate", 9, false},
        {"IOLink_Slave_Baudrate", " COM3 ", "CB_IOLink_Slave_Baudrate", 2, false},
        {"IOLink_Slave_Baudrate", "COM2", "CB_IOLink_Slave_Baudrate", 1, false},
        {"IOLink_Slave_Baudrate", "com3", "CB_IOLink_Slave_Baudrate", 0, false},
        {"PLC_TYPE", "Remote", "CB_PLC_Type", 1, false},
        {"PLC_TYPE", "remote", "CB_PLC_Type", 0, false},
        {"PLC_TYPE", "", "CB_PLC_Type", 0, false},
        {"PLC_ENABLE", "1", "CB_PLC_Enable", -2, true},
        {"PLC_ENABLE", "Y", "CB_PLC_Enable", -2, false},
        {"Eth_Conn_DHCP_Cable", "true", "CB_EthConn_En_DHCP_Cable", -2, false},
        {"Eth_Conn_Enable_DNS", " 1", "CB_EthConn_Enable_DNS", -2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.element) + "=" + c.text);
        write_elements({{c.element, c.text}});
        Control_Values v = read();
        if (c.index == -2) EXPECT_EQ(v.Checked(c.control), c.checked);
        else EXPECT_EQ(v.Index(c.control), c.index);
    }
}

TEST_F(ParGenFile, OtherOrderAndExtraElementsAreReadAndDroppedOnOK) {
    // Elements are found by name, so their position doesn't matter. The unknown one is ignored on
    // reading and is gone after OK, because the file is written anew from the known elements.
    write_elements({{"BACnet_Type", "1"}, {"Ethernet_IP4", "77"}, {"Eth_Conn_Device_Name", "plant"}});
    Control_Values v = read();
    EXPECT_EQ(v.Text("E_Ethernet_IP4"), "77");
    EXPECT_EQ(v.Text("E_EthConn_Device_Name"), "plant");
    ASSERT_TRUE(OK_ParGen(file(), v));
    std::string written = read_file(file());
    EXPECT_EQ(written.find("BACnet_Type"), std::string::npos);
    EXPECT_NE(written.find("<Ethernet_IP4>77</Ethernet_IP4>"), std::string::npos);
}

TEST_F(ParGenFile, DamagedFileShowsTheErrorGivesDefaultsAndIsKeptOnOK) {
    // The closing root tag is missing. Although the address element before it is complete, its 77
    // must not be used: a damaged file gives defaults throughout, hence the 5 below.
    dir.write("ParGen.xml", "<Par_Gen><Ethernet_IP4>77</Ethernet_IP4>");
    Control_Values v = Show_ParGen(file());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Error);
    EXPECT_EQ(v.Text("E_Ethernet_IP4"), "5");
    EXPECT_EQ(v.Index("CB_CAN_Baudrate"), 9);
    ASSERT_TRUE(OK_ParGen(file(), v));
    // OK replaces the damaged file, so its former content has to be found unchanged in the .bak
    // copy.
    EXPECT_EQ(read_file(dir / "ParGen.xml.bak"), "<Par_Gen><Ethernet_IP4>77</Ethernet_IP4>");
    EXPECT_EQ(read().Text("E_Ethernet_IP4"), "5");
}

TEST_F(ParGenFile, FailedSaveIsReportedAndTheDialogStaysOpen) {
    // The folder "gone" doesn't exist, so writing must fail. The defaults pass the check, which
    // leaves the save as the only cause of the false result and the single error.
    std::filesystem::path missing = dir / "gone" / "ParGen.xml";
    EXPECT_FALSE(OK_ParGen(missing, ParGen_Defaults()));
    ASSERT_EQ(ui.errors().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// The first failure of the check, in its order; a failure stops at once.
TEST_F(ParGenFile, CheckReportsTheFirstBadOctet) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> texts;
        std::vector<std::string> ticked;
        int message;   // its index; 0: valid
        const char* text = "";
    };
    // The DNS octets are checked only when DNS is enabled and the gateway only when it is ticked;
    // address and mask are checked even with DHCP ticked. The address comes before the mask, so
    // "300" in IP4 is reported ahead of "x" in SM1. A leading blank, leading zeros and hexadecimal
    // are accepted (" 0xC0" is 192), but a trailing blank, a fraction or an empty text is not.
    const Case cases[] = {
        {{}, {}, 0},
        {{{"E_EthConn_Pri_DNS_IP1", "abc"}, {"E_EthConn_Sec_DNS_IP4", "300"}}, {}, 0},
        {{{"E_EthConn_Pri_DNS_IP3", "abc"}, {"E_EthConn_Sec_DNS_IP1", "300"}}, {"CB_EthConn_Enable_DNS"}, 1407,
         "Error Primary DNS!! DNS 3 must be between 0 and 255"},
        {{{"E_EthConn_Sec_DNS_IP4", "256"}}, {"CB_EthConn_Enable_DNS"}, 1412,
         "Error Secondary DNS!! DNS 4 must be between 0 and 255"},
        {{{"E_Ethernet_IP1", ""}}, {}, 1134,
         "Error Ethernet!! IP Address 1 must be between 0 and 255"},
        {{{"E_Ethernet_IP2", "-1"}}, {}, 1135,
         "Error Ethernet!! IP Address 2 must be between 0 and 255"},
        {{{"E_Ethernet_IP3", "256"}}, {}, 1136,
         "Error Ethernet!! IP Address 3 must be between 0 and 255"},
        {{{"E_Ethernet_IP4", "1.5"}}, {}, 1137,
         "Error Ethernet!! IP Address 4 must be between 0 and 255"},
        {{{"E_Ethernet_IP4", "5 "}}, {}, 1137,
         "Error Ethernet!! IP Address 4 must be between 0 and 255"},
        {{{"E_Ethernet_IP4", "007"}, {"E_Ethernet_IP1", " 0xC0"}}, {}, 0},
        {{{"E_Ethernet_SM1", "x"}, {"E_Ethernet_IP4", "300"}}, {}, 1137,
         "Error Ethernet!! IP Address 4 must be between 0 and 255"},
        {{{"E_Ethernet_SM4", "255.0"}}, {"CB_EthConn_En_DHCP_Cable"}, 1141,
         "Error Ethernet!! SubNet Mask 4 must be between 0 and 255"},
        {{{"E_Ethernet_GAT2", "999"}}, {}, 0},
        {{{"E_Ethernet_GAT2", "999"}}, {"CB_Ethernet_En_GAT"}, 1143,
         "Error Ethernet!! GATEWAY IP 2 must be between 0 and 255"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        Control_Values v = ParGen_Defaults();
        // Each case starts from the valid defaults, so only the texts and ticks it lists can make
        // the check fail.
        for (const auto& [c, t] : cases[i].texts) v.text[c] = t;
        for (const auto& c : cases[i].ticked) v.checked[c] = true;
        EXPECT_EQ(Check_ParGen(v), cases[i].message);
        // Check_ParGen gives the message number; Controllo_Dati turns it into a shown message and
        // a yes or no. Clearing in between makes the count below cover the second call alone.
        ui.messages.clear();
        EXPECT_EQ(Controllo_Dati(v), cases[i].message == 0);
        if (cases[i].message == 0) {
            EXPECT_TRUE(ui.messages.empty());
        } else {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].text, cases[i].text);
            EXPECT_EQ(ui.messages[0].icon, MsgIcon::Error);
        }
    }
}

// The check comes before the save: with 300 in the first octet OK is refused and the file isn't
// even created.
TEST_F(ParGenFile, FailedCheckWritesNothing) {
    Control_Values v = ParGen_Defaults();
    v.text["E_Ethernet_IP1"] = "300";
    EXPECT_FALSE(OK_ParGen(file(), v));
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_EQ(ui.last(), "Error Ethernet!! IP Address 1 must be between 0 and 255");
}

TEST(ParGenKeys, DotMovesAlongTheTwoChainsAndIsNeverTyped) {
    // One chain runs from the primary to the secondary DNS, the other from address to mask to
    // gateway. An empty name means there is no next field; the dot is still swallowed there, as at
    // E_Ethernet_GAT4.
    const std::pair<const char*, const char*> chain[] = {
        {"E_EthConn_Pri_DNS_IP1", "E_EthConn_Pri_DNS_IP2"}, {"E_EthConn_Pri_DNS_IP4", "E_EthConn_Sec_DNS_IP1"},
        {"E_EthConn_Sec_DNS_IP4", ""},                      {"E_Ethernet_IP4", "E_Ethernet_SM1"},
        {"E_Ethernet_SM4", "E_Ethernet_GAT1"},              {"E_Ethernet_GAT4", ""},
        {"E_ModbusTCPMaster_IP1", ""}};
    for (const auto& [from, to] : chain) {
        EXPECT_EQ(Next_In_Chain(from), to) << from;
        EXPECT_TRUE(Swallows_Dot(from)) << from;
    }
    // Name and server fields may contain dots, so the key must reach them as ordinary input.
    EXPECT_FALSE(Swallows_Dot("E_EthConn_Device_Name"));
    EXPECT_FALSE(Swallows_Dot("E_MQTT_Server"));
}

// Outer blanks and tabs are trimmed but case counts. An unknown name gives 0, the index that is
// also the default.
TEST(ParGenKeys, IOLinkRateIndex) {
    EXPECT_EQ(Get_IOLink_Slave_Baudrate("COM2"), 1);
    EXPECT_EQ(Get_IOLink_Slave_Baudrate("\tCOM3  "), 2);
    EXPECT_EQ(Get_IOLink_Slave_Baudrate("Com2"), 0);
    EXPECT_EQ(Get_IOLink_Slave_Baudrate("COM4"), 0);
}

}  // namespace
