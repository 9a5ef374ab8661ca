/*
 * Drives the serial and the TCP editor of Modbus master rules through their common base class,
 * checking rule validation, loading and saving of the XML file, and the row actions. Validation
 * runs from one table of cases: each starts from valid rules, changes a few cells and states the
 * first error expected. An editor is shown before its cells are filled, because Show reloads the
 * grids from the file or clears them. Messages and answers to questions pass through the fixture's
 * ui object. Cells are addressed as column, then row, and the two editors number their columns
 * differently.
 */
#include "editors/fieldbus/UModbus_TCP_Master_Set_Access.h"
#include "editors/fieldbus/USetAccess.h"
#include "shell/UComon.h"
#include "support/EditorFixture.h"
#include "support/RuleCells.h"
#include "support/WellFormed.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace tvk;
using namespace tvk::test;

namespace {

struct ModbusMasterTest : EditorFixture {};

// A valid rule of each grid; "IP_Address" and "Port" go only where the grid has them.
Cells valid_rule(int g) {
    // Bit is blank because the base type is a register type. A case that changes Type to a coil or
    // input status has to set Bit too, or it gets the start bit error instead of the one it is
    // about.
    Cells c = {{"Enable", "Y"},   {"IP_Address", "192.168.1.125"}, {"Port", "502"},      {"Slave_ID", "1"},
               {"Type", "Holding Register"}, {"Address", "0"},     {"NPoint", "10"},     {"PollTime", "100"},
               {"MaxError", "0"}, {"Position", "0"},                {"Bit", ""},          {"Swap", "N"},
               {"SwapWord", "N"}, {"Mnemonic", "Pump"}};
    // A write rule accepts poll time 0 where a read rule needs at least 1, so the base write rule
    // uses 0 and the valid write cases cover that limit as well. OnChange and OnCMD are columns
    // that the read grid lacks.
    if (g == ModbusMasterEditor::Write) {
        c["PollTime"] = "0";
        c["OnChange"] = "Y";
        c["OnCMD"] = "N";
    }
    return c;
}

// Fills rule rows 1, 2, ... of grid g: each a valid rule with the given cells changed
// ("key" names the cell that ends the rule list).
void fill(ModbusMasterEditor& ed, int g, std::vector<Cells> rules) {
    // The TCP grids have an address column and end their list at a blank address; the serial grids
    // have none, so there a blank slave id ends it. Column 0 holds the row number, so a real
    // column is above 0.
    const std::string key = ed.Col(g, "IP_Address") > 0 ? "IP_Address" : "Slave_ID";
    // The list is taken by value, so renaming works on a copy and the case table stays intact for
    // the second editor's pass.
    for (Cells& rule : rules)
        if (auto k = rule.find("key"); k != rule.end()) {
            // The value is copied to the real key before "key" is erased, since the erase ends the
            // life of the entry k points to. A "key" of three blanks becomes an IP_Address or
            // Slave_ID of three blanks.
            rule[key] = k->second;
            rule.erase("key");
        }
    fill_rules_by_attr(ed, g, valid_rule(g), rules);
}

enum class Which { Both, Tcp };

// Entry i of a list fills grid row i + 1. An empty list leaves the grid without rules, while a
// list holding one empty rule, written {{}}, gives one valid row; the two look alike in the table
// but test different things.
struct BadRules {
    const char* what;
    Which which;
    std::vector<Cells> read, write;
    std::string message;   // the first error shown; "" when every rule is valid
};

}  // namespace

// The checks of a rule run in the order IP address, port, slave id, type, address, NPoint, poll
// time, max error, position, start bit, last byte, and the first failure ends them with one
// message. The cases with two bad cells pin this order, so moving one check past its neighbour can
// break them.
TEST_F(ModbusMasterTest, EachBadRuleGivesItsFirstMessage) {
    const std::string R = "Error row 1!! [Modbus Read] ", W = "Error row 1!! [Modbus Write] ";
    // The upper NPoint limit is the smaller of the type's own limit and what is left of the
    // address space: at address 65500 that is 65536 - 65500 = 36, below the 125 for read
    // registers. The last byte must stay within the 1500 byte array: six registers from 1490 need
    // 12 bytes and would end at 1501. Bits count from the start bit: one coil at byte 1499 bit 7
    // fits, but two need 7 + 2 = 9 bits and so a second byte.
    const std::vector<BadRules> cases = {
        {"valid rules of both grids", Which::Both, {{}, {{"Type", "Input Status"}, {"Bit", "3"}}}, {{}, {{"Type", "Coil Status"}, {"Bit", "0"}}}, ""},
        {"empty grids", Which::Both, {}, {}, ""},
        {"a disabled bad rule is not checked", Which::Both, {{{"Enable", "N"}, {"Slave_ID", "0"}}}, {{{"Enable", ""}, {"Type", "Foo"}}}, ""},
        {"rules below a blank key are not checked", Which::Both, {{}, {{"key", "   "}}, {{"Slave_ID", "0"}}}, {}, ""},
        {"slave id 0", Which::Both, {{{"Slave_ID", "0"}}}, {}, R + "Slave ID must be between 1 and 247"},
        {"slave id 248", Which::Both, {{{"Slave_ID", "248"}}}, {}, R + "Slave ID must be between 1 and 247"},
        {"slave id letters, second row", Which::Both, {{}, {{"Slave_ID", "ab"}}}, {},
         "Error row 2!! [Modbus Read] Slave ID must be between 1 and 247"},
        {"write slave id 248", Which::Both, {}, {{{"Slave_ID", "248"}}}, W + "Slave ID must be between 1 and 247"},
        {"write checked after a valid read grid", Which::Both, {{}}, {{{"Slave_ID", "0"}}}, W + "Slave ID must be between 1 and 247"},
        {"empty type", Which::Both, {{{"Type", ""}}}, {},
         R + "Type must be Coil Status or Input Status or Holding Register or Input Register"},
        {"type Foo", Which::Both, {{{"Type", "Foo"}}}, {},
         R + "Type must be Coil Status or Input Status or Holding Register or Input Register"},
        {"input register in a write rule", Which::Both, {}, {{{"Type", "Input Register"}}},
         W + "Type must be Coil Status or Holding Register"},
        {"type in other case passes", Which::Both, {{{"Type", "coil status "}, {"Bit", "0"}}}, {}, ""},
        {"address 65536", Which::Both, {{{"Address", "65536"}}}, {}, R + "Address must be between 0 and 65535"},
        {"coils 2000 pass", Which::Both, {{{"Type", "Coil Status"}, {"Bit", "0"}, {"NPoint", "2000"}}}, {}, ""},
        {"coils 2001", Which::Both, {{{"Type", "Coil Status"}, {"Bit", "0"}, {"NPoint", "2001"}}}, {},
         R + "NPoint must be between 1 and 2000"},
        {"126 read registers", Which::Both, {{{"NPoint", "126"}}}, {}, R + "NPoint must be between 1 and 125"},
        {"0 read registers", Which::Both, {{{"NPoint", "0"}}}, {}, R + "NPoint must be between 1 and 125"},
        {"124 write registers", Which::Both, {}, {{{"NPoint", "124"}}}, W + "NPoint must be between 1 and 123"},
        {"1969 write coils", Which::Both, {}, {{{"Type", "Coil Status"}, {"Bit", "0"}, {"NPoint", "1969"}}}, W + "NPoint must be between 1 and 1968"},
        {"request past the address space", Which::Both, {{{"Address", "65500"}, {"NPoint", "100"}}}, {},
         R + "NPoint must be between 1 and 36"},
        {"last address alone passes", Which::Both, {{{"Address", "65535"}, {"NPoint", "1"}}}, {}, ""},
        {"two registers from the last address", Which::Both, {}, {{{"Address", "65535"}, {"NPoint", "2"}}}, W + "NPoint must be between 1 and 1"},
        {"read poll time 0", Which::Both, {{{"PollTime", "0"}}}, {}, R + "Poll Time must be between 1 and 100000000"},
        {"write poll time 0 passes", Which::Both, {}, {{{"PollTime", "0"}}}, ""},
        {"write poll time letters", Which::Both, {}, {{{"PollTime", "x"}}}, W + "Poll Time must be between 0 and 100000000"},
        {"max error 100000001", Which::Both, {{{"MaxError", "100000001"}}}, {}, R + "Max Error must be between 0 and 100000000"},
        {"position 1500", Which::Both, {{{"Position", "1500"}}}, {}, R + "Position must be between 0 and 1499"},
        {"write position empty", Which::Both, {}, {{{"Position", ""}}}, W + "Position must be between 0 and 1499"},
        {"register at 1498 passes", Which::Both, {{{"Position", "1498"}, {"NPoint", "1"}}}, {}, ""},
        {"register at 1499", Which::Both, {{{"Position", "1499"}, {"NPoint", "1"}}}, {},
         R + "Too many bytes to save starting from the Position indicate"},
        {"write registers past the array", Which::Both, {}, {{{"Position", "1490"}, {"NPoint", "6"}}},
         W + "Too many bytes to read starting from the Position indicate"},
        {"coil at 1499 bit 7 passes", Which::Both, {{{"Type", "Coil Status"}, {"Position", "1499"}, {"Bit", "7"}, {"NPoint", "1"}}}, {}, ""},
        {"two coils at 1499 bit 7", Which::Both, {{{"Type", "Coil Status"}, {"Position", "1499"}, {"Bit", "7"}, {"NPoint", "2"}}}, {},
         R + "Too many bytes to save starting from the Position indicate"},
        {"bit type without start bit", Which::Both, {{{"Type", "Input Status"}, {"Bit", ""}}}, {}, R + "Bit must be between 0 and 7"},
        {"bit type with start bit 8", Which::Both, {}, {{{"Type", "Coil Status"}, {"Bit", "8"}}}, W + "Bit must be between 0 and 7"},
        {"register type without start bit passes", Which::Both, {{{"Type", "Input Register"}, {"Bit", ""}}}, {}, ""},
        {"enable y is checked", Which::Both, {{{"Enable", "y"}, {"Slave_ID", "0"}}}, {}, R + "Slave ID must be between 1 and 247"},
        {"enable padded Y is checked", Which::Both, {}, {{{"Enable", " Y "}, {"Slave_ID", "0"}}}, W + "Slave ID must be between 1 and 247"},

        // Two bad cells of the checks that follow each other: the earlier check speaks.
        {"slave id before type", Which::Both, {{{"Slave_ID", "0"}, {"Type", ""}}}, {}, R + "Slave ID must be between 1 and 247"},
        {"type before address", Which::Both, {{{"Type", ""}, {"Address", "65536"}}}, {},
         R + "Type must be Coil Status or Input Status or Holding Register or Input Register"},
        {"address before npoint", Which::Both, {{{"Address", "65536"}, {"NPoint", "0"}}}, {}, R + "Address must be between 0 and 65535"},
        {"npoint before poll time", Which::Both, {{{"NPoint", "0"}, {"PollTime", "0"}}}, {}, R + "NPoint must be between 1 and 125"},
        {"poll time before max error", Which::Both, {{{"PollTime", "0"}, {"MaxError", "-1"}}}, {},
         R + "Poll Time must be between 1 and 100000000"},
        {"max error before position", Which::Both, {{{"MaxError", "-1"}, {"Position", "1500"}}}, {},
         R + "Max Error must be between 0 and 100000000"},
        {"position before start bit", Which::Both, {{{"Type", "Coil Status"}, {"Position", "1500"}, {"Bit", ""}}}, {},
         R + "Position must be between 0 and 1499"},
        {"start bit before the last byte", Which::Both, {{{"Type", "Coil Status"}, {"Position", "1499"}, {"NPoint", "16"}, {"Bit", "9"}}}, {},
         R + "Bit must be between 0 and 7"},
        {"write slave id before type", Which::Both, {}, {{{"Slave_ID", "248"}, {"Type", "Input Register"}}},
         W + "Slave ID must be between 1 and 247"},
        {"write type before address", Which::Both, {}, {{{"Type", "Input Register"}, {"Address", "-1"}}},
         W + "Type must be Coil Status or Holding Register"},
        {"write poll time before max error", Which::Both, {}, {{{"PollTime", "-1"}, {"MaxError", "100000001"}}},
         W + "Poll Time must be between 0 and 100000000"},
        {"write position before start bit", Which::Both, {}, {{{"Type", "Coil Status"}, {"Position", "-1"}, {"Bit", "8"}}},
         W + "Position must be between 0 and 1499"},

        {"address 192.168.1.256", Which::Tcp, {{{"IP_Address", "192.168.1.256"}}}, {},
         R + "Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
        {"address of three parts", Which::Tcp, {{{"IP_Address", "192.168.1"}}}, {},
         R + "Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
        {"address of five parts", Which::Tcp, {{{"IP_Address", "192.168.1.1.1"}}}, {},
         R + "Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
        {"address with an empty part", Which::Tcp, {}, {{{"IP_Address", "192..1.1"}}},
         W + "Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
        {"address of letters", Which::Tcp, {}, {{{"IP_Address", "plc.local"}}},
         W + "Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
        {"address with a trailing blank", Which::Tcp, {{{"IP_Address", "192.168.1.125 "}}}, {},
         R + "Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
        {"ports 0 and 65535 pass", Which::Tcp, {{{"Port", "0"}}}, {{{"Port", "65535"}}}, ""},
        {"port 65536", Which::Tcp, {{{"Port", "65536"}}}, {}, R + "Port must be between 0 and 65535"},
        {"write port 65536", Which::Tcp, {}, {{{"Port", "65536"}}}, W + "Port must be between 0 and 65535"},
        {"hexadecimal part", Which::Tcp, {{{"IP_Address", "0xC0.168.1.1"}}}, {}, R + "Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
        {"signed part", Which::Tcp, {}, {{{"IP_Address", "-0.1.2.3"}}},
         W + "Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
        {"leading blank", Which::Tcp, {{{"IP_Address", " 192.168.1.125"}}}, {}, R + "Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
        {"blank after a dot", Which::Tcp, {{{"IP_Address", "1. 2.3.4"}}}, {}, R + "Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
        {"leading zeros pass", Which::Tcp, {{{"IP_Address", "192.168.001.010"}}}, {}, ""},
        {"address before port", Which::Tcp, {{{"IP_Address", "1.2.3.4.5"}, {"Port", "65536"}}}, {}, R + "Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
        {"port before slave id", Which::Tcp, {}, {{{"Port", "-1"}, {"Slave_ID", "0"}}}, W + "Port must be between 0 and 65535"},
        {"address reported before port and slave", Which::Tcp, {{{"IP_Address", "1.2.3"}, {"Port", "-1"}, {"Slave_ID", "0"}}}, {},
         R + "Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
    };
    for (int tcp = 0; tcp < 2; ++tcp) {
        for (const auto& c : cases) {
            if (c.which == Which::Tcp && !tcp) continue;
            SCOPED_TRACE(std::string(tcp ? "tcp: " : "serial: ") + c.what);
            ui.messages.clear();
            std::unique_ptr<ModbusMasterEditor> ed;
            if (tcp) ed = std::make_unique<Modbus_TCP_Master_Set_Access>();
            else ed = std::make_unique<SetAccess>();
            // Show must come before fill: with no file in the folder it clears the grids, and run
            // afterwards it would wipe the rows just filled.
            ed->Show();
            fill(*ed, ModbusMasterEditor::Read, c.read);
            fill(*ed, ModbusMasterEditor::Write, c.write);
            EXPECT_EQ(ed->Controllo_dati(), c.message.empty());
            // The whole list is compared, so a second error from a later check or row fails the
            // case even when the first text is right.
            EXPECT_EQ(ui.errors(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
        }
    }
}

TEST_F(ModbusMasterTest, SerialFileLoadsAndSavesTheSameBytes) {
    // The second row holds values that would fail the checks, such as a blank type and address
    // "x", but its Enable is N, so it is not checked and must come back byte for byte. The others
    // touch limits: slave id 247, address 65535, and position 1498, where one register fills the
    // last two bytes of the array.
    const std::string file =
        "<EtherNetIP_to_Modbus><Modbus_Read>"
        "<row Enable=\"Y\" Slave_ID=\"1\" Type=\"Coil Status\" Address=\"10\" NPoint=\"16\" PollTime=\"100\" MaxError=\"3\" "
        "Position=\"0\" Bit=\"2\" Swap=\"N\" SwapWord=\"N\" Index_Topic=\"\" Mnemonic=\"Valves &amp; &quot;pumps&quot;\"/>"
        "<row Enable=\"N\" Slave_ID=\" 0\" Type=\"\" Address=\"x\" NPoint=\"\" PollTime=\"\" MaxError=\"\" Position=\"\" "
        "Bit=\"\" Swap=\"Y\" SwapWord=\"Y\" Index_Topic=\"\" Mnemonic=\"\"/>"
        "</Modbus_Read><Modbus_Write>"
        "<row Enable=\"Y\" Slave_ID=\"247\" Type=\"Holding Register\" Address=\"65535\" NPoint=\"1\" PollTime=\"0\" "
        "OnChange=\"Y\" OnCMD=\"N\" MaxError=\"0\" Position=\"1498\" Bit=\"\" Swap=\"N\" SwapWord=\"Y\" Mnemonic=\"Setpoint\"/>"
        "</Modbus_Write></EtherNetIP_to_Modbus><!--SW_VERSION = 1.001-->";
    SetAccess ed;
    expect_round_trip(ed, file, ui);
    // Column 13 is the mnemonic here, since the serial read grid has no address and port columns.
    // The cell holds the decoded text, and saving has to escape the ampersand and the quotes
    // again.
    EXPECT_EQ(ed.grids[0].table.cell(13, 1), "Valves & \"pumps\"");
    EXPECT_EQ(ed.grids[0].table.cell(2, 2), " 0");
}

TEST_F(ModbusMasterTest, TcpFileLoadsAndSavesTheSameBytesWithTheTopicIndex) {
    // The rows touch limits again: 125 registers from position 1250 take 250 bytes and end at byte
    // 1499, and 1968 is the largest coil count of a write rule. Index_Topic is -1 although its
    // Topic cell stays blank.
    const std::string file =
        "<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read>"
        "<row Enable=\"Y\" IP_Address=\"192.168.1.125\" Port=\"502\" Slave_ID=\"1\" Type=\"Input Register\" Address=\"0\" "
        "NPoint=\"125\" PollTime=\"1\" MaxError=\"0\" Position=\"1250\" Bit=\"\" Swap=\"Y\" SwapWord=\"N\" Index_Topic=\"-1\" "
        "Mnemonic=\"Meter\"/>"
        "</Modbus_Read><Modbus_Write>"
        "<row Enable=\"Y\" IP_Address=\"10.0.0.1\" Port=\"0\" Slave_ID=\"2\" Type=\"Coil Status\" Address=\"5\" NPoint=\"1968\" "
        "PollTime=\"0\" OnChange=\"N\" OnCMD=\"Y\" MaxError=\"1\" Position=\"0\" Bit=\"0\" Swap=\"N\" SwapWord=\"N\" "
        "Mnemonic=\"\"/>"
        "</Modbus_Write></PROFINET_Master_to_Modbus_TCP_Master><!--SW_VERSION = 1.000-->";
    Modbus_TCP_Master_Set_Access ed;
    expect_round_trip(ed, file, ui);
    EXPECT_EQ(ed.grids[0].table.cell(14, 1), "");   // the Topic: the list of topics is empty
    EXPECT_EQ(ed.grids[0].table.cell(15, 1), "Meter");
}

// The optional attributes take their defaults; the others are required: the first one missing
// ends the load with the framework's error box, keeping what was read before it.
TEST_F(ModbusMasterTest, OptionalAttributesTakeDefaultsAndAMissingRequiredOneStopsTheLoad) {
    // The read row leaves out Enable, Swap and SwapWord, and the write row OnCMD, Swap and
    // SwapWord. Index_Topic is absent from the read row as well and brings no error.
    dir.write("ModbusM_SetAccess.xml",
              "<EtherNetIP_to_Modbus><Modbus_Read>"
              "<row Slave_ID=\"1\" Type=\"Coil Status\" Address=\"1\" NPoint=\"1\" PollTime=\"1\" MaxError=\"0\" Position=\"0\" "
              "Bit=\"0\" Mnemonic=\"a\"/></Modbus_Read><Modbus_Write>"
              "<row Enable=\"N\" Slave_ID=\"1\" Type=\"Coil Status\" Address=\"1\" NPoint=\"1\" PollTime=\"1\" OnChange=\"Y\" "
              "MaxError=\"0\" Position=\"0\" Bit=\"0\" Mnemonic=\"b\"/></Modbus_Write></EtherNetIP_to_Modbus>");
    SetAccess serial;
    serial.Show();
    EXPECT_TRUE(ui.messages.empty());
    const CellTable& r = serial.grids[0].table;
    EXPECT_EQ(r.cell(1, 1), "Y");
    EXPECT_EQ(r.cell(10, 1), "N");
    EXPECT_EQ(r.cell(11, 1), "N");
    const CellTable& w = serial.grids[1].table;
    // A stored N wins over the default Y, which applies to an absent attribute.
    EXPECT_EQ(w.cell(1, 1), "N");
    // In the serial write grid column 8 is OnCMD and 13 is SwapWord: OnChange and OnCMD shift the
    // later columns by two against the read grid, and no Topic column comes before the mnemonic in
    // 14.
    EXPECT_EQ(w.cell(8, 1), "N");
    EXPECT_EQ(w.cell(13, 1), "N");
    EXPECT_EQ(w.cell(14, 1), "b");

    const std::string row = "Enable=\"Y\" IP_Address=\"1.1.1.1\" Port=\"502\" Slave_ID=\"1\" Type=\"Coil Status\" "
                            "Address=\"1\" NPoint=\"1\" PollTime=\"1\" MaxError=\"0\" Position=\"0\" Bit=\"0\" Mnemonic=\"m\"";
    // The middle read row lacks Port and has complete rows on both sides, so the test can tell
    // what was read before the stop from what was not. It is also disabled, so its blank cells do
    // not block the save further down.
    const std::string bad = "<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read><row " + row +
                            "/><row Enable=\"N\" IP_Address=\"2.2.2.2\" Slave_ID=\"1\"/><row " + row +
                            "/></Modbus_Read><Modbus_Write><row Enable=\"Y\" " + row.substr(12) +
                            " OnChange=\"N\"/></Modbus_Write></PROFINET_Master_to_Modbus_TCP_Master>";
    dir.write("ModbusTCPM_SetAccess.xml", bad);
    Modbus_TCP_Master_Set_Access tcp;
    tcp.Show();
    ASSERT_EQ(ui.errors().size(), 1u);
    EXPECT_NE(ui.errors()[0].find("Port"), std::string::npos) << ui.errors()[0];
    const CellTable& t = tcp.grids[0].table;
    EXPECT_EQ(t.cell(15, 1), "m");
    // Attributes are read in column order: the address of row 2 arrives before Port is missed,
    // while its Slave_ID, present in the file, stays unread. Row 3 is complete but comes after the
    // stop.
    EXPECT_EQ(t.cell(2, 2), "2.2.2.2");
    EXPECT_EQ(t.cell(4, 2), "");
    EXPECT_EQ(t.cell(2, 3), "");
    EXPECT_EQ(tcp.grids[1].table.cell(2, 1), "");   // the load ended before the write rules
    // Saving over the file whose load stopped keeps the old file beside it.
    ASSERT_TRUE(tcp.OK());
    // The copy holds the file as it was, including the third read row, which the grid does not
    // show and a save from the grid would lose.
    EXPECT_EQ(read_file(dir / "ModbusTCPM_SetAccess.xml.bak"), bad);
    expect_well_formed(File_ModbusTCPM_SetAccess);
}

TEST_F(ModbusMasterTest, MissingSectionsAndOverlongSections) {
    SetAccess ed;
    ed.Show();   // no file: cleared grids
    EXPECT_TRUE(ui.messages.empty());
    // A cleared grid is not fully blank: column 0 numbers the rows and Enable is preset to Y, down
    // to the last row, 512. A rule is therefore absent when its key is blank, not when its whole
    // row is.
    EXPECT_EQ(ed.grids[1].table.cell(0, 512), "512");
    EXPECT_EQ(ed.grids[1].table.cell(1, 512), "Y");

    dir.write("ModbusM_SetAccess.xml",
              "<EtherNetIP_to_Modbus><Modbus_Write><row Enable=\"Y\" Slave_ID=\"9\" Type=\"Coil Status\" Address=\"1\" "
              "NPoint=\"1\" PollTime=\"1\" OnChange=\"Y\" MaxError=\"0\" Position=\"0\" Bit=\"0\" Mnemonic=\"\"/>"
              "</Modbus_Write></EtherNetIP_to_Modbus>");
    ed.Show();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ed.grids[0].table.cell(2, 1), "");
    EXPECT_EQ(ed.grids[1].table.cell(2, 1), "9");
    dir.write("ModbusM_SetAccess.xml", "<EtherNetIP_to_Modbus/>");
    ed.Show();
    EXPECT_TRUE(ui.messages.empty());
    // The rule from the previous load is gone: Show clears the grids even when the file has no
    // section to fill them.
    EXPECT_EQ(ed.grids[1].table.cell(2, 1), "");

    std::string rows;
    // One row more than the 512 the grid holds. i % 247 + 1 keeps the slave ids within 1 to 247
    // (246 gives 247, 247 gives 1), and the mnemonic carries the row number so that the cut can be
    // located.
    for (int i = 1; i <= 513; ++i)
        rows += "<row Slave_ID=\"" + std::to_string(i % 247 + 1) + "\" Type=\"Input Register\" Address=\"0\" NPoint=\"1\" "
                "PollTime=\"1\" MaxError=\"0\" Position=\"0\" Bit=\"\" Mnemonic=\"" + std::to_string(i) + "\"/>";
    // The write rules after an overlong read section are read all the same.
    const std::string write_row = "<row Enable=\"Y\" Slave_ID=\"7\" Type=\"Coil Status\" Address=\"1\" NPoint=\"1\" "
                                  "PollTime=\"1\" OnChange=\"Y\" OnCMD=\"N\" MaxError=\"0\" Position=\"0\" Bit=\"0\" "
                                  "Swap=\"N\" SwapWord=\"N\" Mnemonic=\"kept\"/>";
    dir.write("ModbusM_SetAccess.xml", "<EtherNetIP_to_Modbus><Modbus_Read>" + rows + "</Modbus_Read><Modbus_Write>" +
                                           write_row + "</Modbus_Write></EtherNetIP_to_Modbus>");
    ed.Show();
    ASSERT_EQ(ui.errors().size(), 1u);   // the grid shows 512 and says that the rest was cut off
    EXPECT_NE(ui.errors()[0].find("Modbus_Read"), std::string::npos) << ui.errors()[0];
    EXPECT_EQ(ed.grids[0].table.cell(13, 512), "512");
    EXPECT_EQ(ed.grids[1].table.cell(14, 1), "kept");
    ASSERT_TRUE(ed.OK());
    const std::string saved = read_file(File_ModbusM_SetAccess);
    EXPECT_NE(saved.find("Mnemonic=\"512\""), std::string::npos);
    EXPECT_EQ(saved.find("Mnemonic=\"513\""), std::string::npos);
    // write_row is spelled with its optional attributes and in the order of saving, so it can be
    // searched for as it stands in the saved file.
    EXPECT_NE(saved.find("<Modbus_Write>" + write_row + "</Modbus_Write>"), std::string::npos);
    expect_well_formed(File_ModbusM_SetAccess);
}

TEST_F(ModbusMasterTest, SaveWritesRulesUpToTheFirstBlankKeyDisabledOnesIncluded) {
    Modbus_TCP_Master_Set_Access ed;
    ed.Show();
    // Slave id 999 is out of range, yet the rule is disabled, so the save accepts it. The blank
    // key of the second rule ends the list, and the valid third rule below it is left out of the
    // file.
    fill(ed, 0, {{{"Enable", "N"}, {"Slave_ID", "999"}}, {{"key", " "}}, {}});
    ASSERT_TRUE(ed.OK());
    // Index_Topic comes out as -1 although no Topic was set, and a grid without rules becomes an
    // empty element rather than being dropped.
    EXPECT_EQ(read_file(File_ModbusTCPM_SetAccess),
              "<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read><row Enable=\"N\" IP_Address=\"192.168.1.125\" "
              "Port=\"502\" Slave_ID=\"999\" Type=\"Holding Register\" Address=\"0\" NPoint=\"10\" PollTime=\"100\" "
              "MaxError=\"0\" Position=\"0\" Bit=\"\" Swap=\"N\" SwapWord=\"N\" Index_Topic=\"-1\" Mnemonic=\"Pump\"/>"
              "</Modbus_Read><Modbus_Write/></PROFINET_Master_to_Modbus_TCP_Master><!--SW_VERSION = 1.000-->");
    expect_well_formed(File_ModbusTCPM_SetAccess);
    SetAccess serial;
    serial.Show();
    ASSERT_TRUE(serial.OK());
    EXPECT_EQ(read_file(File_ModbusM_SetAccess),
              "<EtherNetIP_to_Modbus><Modbus_Read/><Modbus_Write/></EtherNetIP_to_Modbus><!--SW_VERSION = 1.001-->");
    expect_well_formed(File_ModbusM_SetAccess);
}

TEST_F(ModbusMasterTest, ShowTextsColumnsAndCopiedRows) {
    Modbus_TCP_Master_Set_Access ed;
    ed.Set_Lang();
    EXPECT_EQ(ed.texts.caption, "Set Modbus TCP Master Access");
    EXPECT_EQ(ed.texts.buttons.at(4).caption, "Copy Row");
    EXPECT_EQ(ed.texts.buttons.at(5).hint, "Paste the Copied Fields in the Selected Row");
    EXPECT_EQ(ed.grids[1].tabCaption, "Modbus Write");
    EXPECT_EQ(ed.grids[0].table.column(13).header, "Swap Word");
    ASSERT_EQ(ed.Hint_Modbus_Set_Access_Read().size(), 15u);   // one hint a real column
    EXPECT_EQ(ed.Hint_Modbus_Set_Access_Read()[14], "Insert the Description of Modbus Rule");
    ASSERT_EQ(ed.Hint_Modbus_Set_Access_Write().size(), 16u);
    EXPECT_EQ(ed.clientWidth, 1150);
    ed.active = 1;
    ed.Show();
    EXPECT_EQ(ed.active, 0);
    EXPECT_TRUE(ed.grids[0].table.column(14).hidden);
    // ColCount leaves hidden columns out: 16 columns with the row number, less the hidden Topic,
    // gives 15.
    EXPECT_EQ(ed.grids[0].table.ColCount(), 15);
    // The list offers each byte of the 1500 byte array, matching the range that the position check
    // accepts.
    const ItemList& positions = ed.grids[1].table.column(12).items;
    ASSERT_TRUE(positions);
    ASSERT_EQ(positions->size(), 1500u);
    EXPECT_EQ(positions->front(), "0");
    EXPECT_EQ(positions->back(), "1499");

    SetAccess serial;
    serial.Set_Lang();
    EXPECT_EQ(serial.texts.buttons.at(4).caption, "Copy Row");
    EXPECT_EQ(serial.grids[0].table.column(12).header, "Topic");
    ASSERT_EQ(serial.Hint_Modbus_Set_Access_Read().size(), 13u);
    EXPECT_EQ(serial.clientWidth, 1040);
    serial.Show();
    fill(serial, 0, {{}});
    serial.grids[0].table.Row = 1;
    serial.Copy_Row(0);
    EXPECT_TRUE(serial.Do_Copy_In_Read());
    serial.grids[1].table.Row = 1;
    serial.Paste_Row(1);
    // Each grid keeps its own copied row: a copy made in the read grid is not offered to the write
    // grid, whose columns differ.
    EXPECT_EQ(ui.errors(), std::vector<std::string>{"Error!!! Copy a valid row before Paste it"});
    EXPECT_EQ(serial.grids[1].table.cell(2, 1), "");
    // The answer is queued before Delete_Row, which asks for confirmation before it clears the
    // rule.
    ui.answers.push_back(Answer::Yes);
    serial.grids[0].table.Row = 1;
    serial.Delete_Row(0);
    EXPECT_EQ(ui.messages.back().text, "Are you sure to delete the Row number 1");
    EXPECT_EQ(serial.grids[0].table.cell(2, 1), "");
}
