// ParGen.xml as the device expects it: the 29 elements, their order and their defaults, stated
// here as the texts they are.
#include "core/UParGen.h"
#include "platform/Xml.h"
#include "shell/ULanguage.h"
#include "support/FakeUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace tvk;
using namespace tvk::test;

namespace {

// The texts are written out rather than taken from ParGen_Elements, so a wrong name, order or
// default in that table can't confirm itself. Values appear as stored in the file: "0" for a clear
// box, "COM1" for a list text, "9" for a list index.
const std::vector<std::pair<std::string, std::string>> Default_Elements = {
    {"Eth_Conn_Device_Name", ""},     {"Eth_Conn_DHCP_Cable", "0"},     {"Eth_Conn_DHCP_WiFi", "0"},
    {"Eth_Conn_Enable_DNS", "0"},     {"Eth_Conn_Primary_DNS1", "8"},   {"Eth_Conn_Primary_DNS2", "8"},
    {"Eth_Conn_Primary_DNS3", "8"},   {"Eth_Conn_Primary_DNS4", "8"},   {"Eth_Conn_Secondary_DNS1", "8"},
    {"Eth_Conn_Secondary_DNS2", "8"}, {"Eth_Conn_Secondary_DNS3", "4"}, {"Eth_Conn_Secondary_DNS4", "4"},
    {"IOLink_Slave_Baudrate", "COM1"}, {"CAN_BAUDRATE", "9"},           {"Ethernet_IP1", "192"},
    {"Ethernet_IP2", "168"},          {"Ethernet_IP3", "0"},            {"Ethernet_IP4", "5"},
    {"Ethernet_SM1", "255"},          {"Ethernet_SM2", "255"},          {"Ethernet_SM3", "255"},
    {"Ethernet_SM4", "0"},            {"Ethernet_GAT1", "192"},         {"Ethernet_GAT2", "168"},
    {"Ethernet_GAT3", "0"},           {"Ethernet_GAT4", "1"},           {"Ethernet_EN_GAT", "0"},
    {"PLC_ENABLE", "0"},              {"PLC_TYPE", "Local"}};

// Keeps document order and duplicates, which a map would lose. An element without text gives an
// empty string, as for the device name.
std::vector<std::pair<std::string, std::string>> elements_of(const std::filesystem::path& file) {
    pugi::xml_document doc;
    xml::load(doc, file);
    std::vector<std::pair<std::string, std::string>> out;
    for (pugi::xml_node c : xml::first_node(doc).children()) out.push_back({c.name(), c.child_value()});
    return out;
}

// Every element missing from the file takes its default, and OK writes all 29 in their order.
TEST(ParGenElements, NamesOrderAndDefaultsAsTheDeviceExpects) {
    TempDir dir;
    FakeUi ui;
    Load_Default_Texts();
    // The empty string stands for no file at all; the other two are valid files without a single
    // known element.
    for (const char* start : {"<Par_Gen/>", "<Par_Gen><Unknown>1</Unknown></Par_Gen>", ""}) {
        SCOPED_TRACE(start);
        const auto file = dir / "ParGen.xml";
        // The pass before left a complete file here. Without removing it, the case with no file
        // would read those 29 elements instead of falling back on defaults.
        std::filesystem::remove(file);
        if (*start) dir.write("ParGen.xml", start);
        pargen::Control_Values v;
        pargen::Read_ParGen(file, v);
        // Writing the values just read sends each default through both reader and writer.
        pargen::Write_ParGen(file, v);
        EXPECT_EQ(elements_of(file), Default_Elements);
        EXPECT_TRUE(ui.messages.empty()) << ui.last();
    }
}

}  // namespace
