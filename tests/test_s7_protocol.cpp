/*
 * Pins the S7comm rule editor: its row checks, its limit on distinct PLC connections, the bytes of
 * its file and its texts. Rules are written as changes to one valid rule, put in the Read or Write
 * grid after Show(), and judged by Controllo_dati() or OK() and the messages in ui. The Read grid
 * is checked before the Write grid and both share one table of ten connections, so the result for
 * a rule can depend on the rules before it. The last test runs this window and two Modbus ones
 * through the headless driver instead.
 */
#include "editors/fieldbus/US7_Protocol_Set_Access.h"
#include "shell/UComon.h"
#include "support/EditorFixture.h"
#include "support/HeadlessRun.h"
#include "support/RuleCells.h"
#include "support/WellFormed.h"

#include <gtest/gtest.h>

#include <map>

using namespace tvk;
using namespace tvk::test;

namespace {

struct S7ProtocolTest : EditorFixture {};

// These are indexes into ed.grids, and they also tell valid_rule() which variant to build.
constexpr int Read = S7_Protocol_Set_Access::Read, Write = S7_Protocol_Set_Access::Write;

// Passes every check as it stands, so when a case changes one cell, that cell alone explains the
// message. The data type is Word, which matters for positions: a case that leaves Data_Type alone
// gets the limit 1498, not 1499.
Cells valid_rule(int g) {
    Cells c = {{"Enable", "Y"},    {"PLC_Address", "192.168.1.10"}, {"PLC_Port", "102"},  {"PLC_Type", "S71200"},
               {"Rack", "0"},      {"Slot", "1"},                  {"Data_Type", "Word"}, {"Data_Identifier", "DB"},
               {"DB_Number", "1"}, {"PLC_Area", "Inputs (I)"},     {"PLC_Add", "0"},      {"PLC_Bit", "0"},
               {"PollTime", "100"}, {"Position", "0"},              {"Bit", "0"},          {"Swap", "N"},
               {"SwapWord", "N"},  {"Mnemonic", "Level"}};
    // Write rules have two more attributes, OnChange and OnCMD, and accept a poll time of 0, which
    // a read rule refuses.
    if (g == Write) {
        c["PollTime"] = "0";
        c["OnChange"] = "Y";
        c["OnCMD"] = "N";
    }
    return c;
}

// Each entry lists only the cells that differ from the valid rule. An empty entry is therefore one
// valid rule, while an empty list adds no rule at all: {{}} and {} are not the same.
void fill(S7_Protocol_Set_Access& ed, int g, const std::vector<Cells>& rules) {
    fill_rules_by_attr(ed, g, valid_rule(g), rules);
}

// n rules, each to a PLC of its own (addresses 10.0.0.first, 10.0.0.first+1, ...).
std::vector<Cells> plcs(int n, int first = 1, const std::string& port = "102") {
    std::vector<Cells> v;
    for (int i = 0; i < n; ++i) v.push_back({{"PLC_Address", "10.0.0." + std::to_string(first + i)}, {"PLC_Port", port}});
    return v;
}

// Appends the lists in argument order, which fixes the row numbers the expected messages quote.
// The first list is taken by value, so the caller's own is not changed.
template <class... T>
std::vector<Cells> join(std::vector<Cells> a, const T&... more) {
    (a.insert(a.end(), more.begin(), more.end()), ...);
    return a;
}

// One row of the table below: the rules for each grid and the whole text of the one expected
// error. An empty message means that the rules must pass without any error.
struct BadRules {
    const char* what;
    std::vector<Cells> read, write;
    std::string message;
};

}  // namespace

TEST_F(S7ProtocolTest, EachBadRuleGivesItsFirstMessage) {
    // Prefixes for a failure in row 1. A case that fails further down spells out its own row
    // number.
    const std::string R = "Error row 1!! [S7comm Read] ", W = "Error row 1!! [S7comm Write] ";
    // Starts at the exclamation marks because the row number goes in front of it: "Error row 11" +
    // conn_r.
    const std::string conn_r = "!! [S7comm Read] Device support 10 connection";
    const std::string Bad_Address = "PLC Address must be a valid TCP IP Address (Ex. 192.168.1.125)";
    // A connection is an address with its port, counted once however many rules use it. Five
    // addresses on port 102 and the same five on 103 make ten, so the next new address, in row 11,
    // is refused. Five read rules and six write rules with new addresses fail at write row 6. The
    // highest position falls as the data type widens: 1499 for Byte, Bit and Char, 1498 for Word
    // and Int, 1496 for Real and DWord. The cases with two bad cells pin the order of the checks,
    // so moving a check in the editor changes which message appears.
    const std::vector<BadRules> cases = {
        {"valid rules", {{}, {{"Data_Type", "Real"}, {"Position", "1496"}}}, {{}}, ""},
        {"ten PLCs on port 102 pass", plcs(10), {}, ""},
        {"an eleventh PLC", plcs(11), {}, "Error row 11" + conn_r},
        {"five and five pass", plcs(5), plcs(5, 6), ""},
        {"an eleventh across read and write", plcs(5), join(plcs(5, 6), plcs(1, 11)),
         "Error row 6!! [S7comm Write] Device support 10 connection"},
        {"a write rule to one of the ten passes", plcs(5), join(plcs(5, 6), plcs(1, 3)), ""},
        {"one address on two ports counts twice", join(plcs(5), plcs(5, 1, "103"), plcs(1, 6)), {},
         "Error row 11" + conn_r},
        {"a disabled eleventh is not counted", join(plcs(10), std::vector<Cells>{{{"Enable", "N"}, {"PLC_Address", "10.0.0.99"}}}), {}, ""},
        {"rules below an empty address are not checked", {{}, {{"PLC_Address", " "}}, {{"Rack", "9"}}}, {}, ""},
        {"empty address", {{{"PLC_Address", ""}, {"Enable", "Y"}}}, {}, ""},
        {"address 192.168.1.256", {{{"PLC_Address", "192.168.1.256"}}}, {},
         R + "PLC Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
        {"address of three parts", {}, {{{"PLC_Address", "192.168.1"}}}, W + "PLC Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
        {"port 65536", {{{"PLC_Port", "65536"}}}, {}, R + "PLC Port must be between 0 and 65535"},
        {"empty PLC type", {{{"PLC_Type", " "}}}, {}, R + "PLC Type cannot be empty"},
        {"rack 3 and slot 31 pass", {{{"Rack", "3"}, {"Slot", "31"}}}, {}, ""},
        {"rack 4", {{{"Rack", "4"}}}, {}, R + "Rack must be between 0 and 3"},
        {"empty rack", {}, {{{"Rack", ""}}}, W + "Rack must be between 0 and 3"},
        {"slot 32", {{{"Slot", "32"}}}, {}, R + "Slot must be between 0 and 31"},
        {"empty data type", {{{"Data_Type", ""}}}, {}, R + "Data Type cannot be empty"},
        {"empty data identifier", {}, {{{"Data_Identifier", ""}}}, W + "Data Identifier cannot be empty"},
        {"DB number 65536", {{{"DB_Number", "65536"}}}, {}, R + "DB Number must be between 0 and 65535"},
        {"empty area", {{{"PLC_Area", ""}}}, {}, R + "PLC Area cannot be empty"},
        {"PLC address -1", {}, {{{"PLC_Add", "-1"}}}, W + "PLC Address must be between 0 and 65535"},
        {"empty PLC bit for word data", {{{"PLC_Bit", ""}}}, {}, R + "PLC Bit cannot be empty"},
        {"read poll time 0", {{{"PollTime", "0"}}}, {}, R + "Poll Time must be between 1 and 100000000"},
        {"write poll time 0 passes", {}, {{{"PollTime", "0"}}}, ""},
        {"write poll time letters", {}, {{{"PollTime", "fast"}}}, W + "Poll Time must be between 0 and 100000000"},
        {"position 1500", {{{"Data_Type", "Byte"}, {"Position", "1500"}}}, {}, R + "Position must be between 0 and 1499"},
        {"a bit at 1499 passes", {{{"Data_Type", "Bit"}, {"Position", "1499"}}}, {{{"Data_Type", "Char"}, {"Position", "1499"}}}, ""},
        {"a word at 1499", {}, {{{"Data_Type", "Int"}, {"Position", "1499"}}}, W + "Position must be between 0 and 1498"},
        {"a real at 1497", {{{"Data_Type", "Real"}, {"Position", "1497"}}}, {}, R + "Position must be between 0 and 1496"},
        {"a dword at 1499", {}, {{{"Data_Type", "DWord"}, {"Position", "1499"}}}, W + "Position must be between 0 and 1496"},
        {"empty start bit for word data", {{{"Bit", ""}}}, {}, R + "Start Bit cannot be empty"},
        {"empty start bit in a write rule", {}, {{{"Bit", ""}}}, W + "Start Bit cannot be empty"},

        // Addresses: four decimal numbers 0 to 255 joined by dots, nothing else.
        {"hexadecimal address part", {{{"PLC_Address", "0xC0.168.1.1"}}}, {}, R + Bad_Address},
        {"signed address part", {}, {{{"PLC_Address", "-0.1.2.3"}}}, W + Bad_Address},
        {"address with a leading blank", {{{"PLC_Address", " 192.168.1.125"}}}, {}, R + Bad_Address},
        {"address with a blank after a dot", {{{"PLC_Address", "1. 2.3.4"}}}, {}, R + Bad_Address},

        // An Enable cell shown ticked is checked.
        {"enable y is checked", {{{"Enable", "y"}, {"Rack", "4"}}}, {}, R + "Rack must be between 0 and 3"},
        {"enable padded Y is checked", {}, {{{"Enable", " Y "}, {"Slot", "32"}}}, W + "Slot must be between 0 and 31"},

        // List cells hold one of their items, whatever a file put there.
        {"PLC type S5", {{{"PLC_Type", "S5"}}}, {}, R + "PLC Type must be one of the items of its list"},
        {"PLC bit 9", {{{"PLC_Bit", "9"}}}, {}, R + "PLC Bit must be one of the items of its list"},
        {"start bit 9", {}, {{{"Bit", "9"}}}, W + "Start Bit must be one of the items of its list"},
        {"data type Float", {{{"Data_Type", "Float"}}}, {}, R + "Data Type must be one of the items of its list"},
        {"data identifier XB", {}, {{{"Data_Identifier", "XB"}}}, W + "Data Identifier must be one of the items of its list"},
        {"area M", {{{"PLC_Area", "M"}}}, {}, R + "PLC Area must be one of the items of its list"},
        {"start bit 07", {{{"Bit", "07"}}}, {}, R + "Start Bit must be one of the items of its list"},
        {"items in another case and with blanks pass",
         {{{"PLC_Type", " s71500"}, {"Data_Type", "dint "}, {"Data_Identifier", "db"}, {"PLC_Area", "inputs (i)"}, {"PLC_Bit", " 7 "}, {"Bit", "0"}}},
         {}, ""},

        // Two bad cells of the checks that follow each other: the earlier check speaks.
        {"address before port", {{{"PLC_Address", "1.2.3"}, {"PLC_Port", "65536"}}}, {}, R + Bad_Address},
        {"port before the connection count", join(plcs(10), std::vector<Cells>{{{"PLC_Address", "10.0.0.11"}, {"PLC_Port", "65536"}}}), {},
         "Error row 11!! [S7comm Read] PLC Port must be between 0 and 65535"},
        {"connection count before PLC type", join(plcs(10), std::vector<Cells>{{{"PLC_Address", "10.0.0.11"}, {"PLC_Type", ""}}}), {},
         "Error row 11" + conn_r},
        {"PLC type before rack", {{{"PLC_Type", ""}, {"Rack", "4"}}}, {}, R + "PLC Type cannot be empty"},
        {"rack before slot", {{{"Rack", "4"}, {"Slot", "32"}}}, {}, R + "Rack must be between 0 and 3"},
        {"write rack before slot", {}, {{{"Rack", "-1"}, {"Slot", "-1"}}}, W + "Rack must be between 0 and 3"},
        {"slot before data type", {{{"Slot", "32"}, {"Data_Type", ""}}}, {}, R + "Slot must be between 0 and 31"},
        {"data type before data identifier", {{{"Data_Type", ""}, {"Data_Identifier", ""}}}, {}, R + "Data Type cannot be empty"},
        {"data identifier before DB number", {{{"Data_Identifier", ""}, {"DB_Number", "65536"}}}, {},
         R + "Data Identifier cannot be empty"},
        {"DB number before area", {{{"DB_Number", "65536"}, {"PLC_Area", ""}}}, {}, R + "DB Number must be between 0 and 65535"},
        {"area before PLC address", {{{"PLC_Area", ""}, {"PLC_Add", "65536"}}}, {}, R + "PLC Area cannot be empty"},
        {"PLC address before PLC bit", {{{"PLC_Add", "65536"}, {"PLC_Bit", ""}}}, {}, R + "PLC Address must be between 0 and 65535"},
        {"PLC bit before poll time", {{{"PLC_Bit", "9"}, {"PollTime", "0"}}}, {}, R + "PLC Bit must be one of the items of its list"},
        {"poll time before position", {{{"PollTime", "0"}, {"Position", "1500"}}}, {}, R + "Poll Time must be between 1 and 100000000"},
        {"position before start bit", {{{"Position", "1500"}, {"Bit", "9"}}}, {}, R + "Position must be between 0 and 1498"},
        {"write position before start bit", {}, {{{"Position", "-1"}, {"Bit", ""}}}, W + "Position must be between 0 and 1498"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One ui serves all the cases, so the messages of the case before must go first. The
        // editor is made anew in each round, which keeps cells from carrying over.
        ui.messages.clear();
        S7_Protocol_Set_Access ed;
        // Show() comes before the filling, since it would replace the cells with the loaded or
        // reset grid.
        ed.Show();
        fill(ed, Read, c.read);
        fill(ed, Write, c.write);
        // The result and the messages must agree: a refusal gives exactly one error, and a pass
        // gives none.
        EXPECT_EQ(ed.Controllo_dati(), c.message.empty());
        EXPECT_EQ(ui.errors(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    }
}

TEST_F(S7ProtocolTest, ConnectionTableTakesFreeEntriesAndIsRebuiltAtEveryCheck) {
    S7_Protocol_Set_Access ed;
    // Check_IP_Port() is called directly here, without the check that prepares the table, so the
    // test provides the free entries itself.
    ed.array_ip_Port.assign(S7_Protocol_Set_Access::Max_Connections, TIPPort{});
    // The result is the index of the entry: a new pair takes the first free one, a known pair gets
    // its old one back. The same address on port 103 is a new pair, hence 1.
    EXPECT_EQ(ed.Check_IP_Port(10, 0, 0, 1, 102), 0);
    EXPECT_EQ(ed.Check_IP_Port(10, 0, 0, 1, 103), 1);
    EXPECT_EQ(ed.Check_IP_Port(10, 0, 0, 1, 102), 0);
    for (int i = 2; i < 10; ++i) EXPECT_EQ(ed.Check_IP_Port(10, 0, 1, static_cast<std::uint8_t>(i), 102), i);
    // With no entry free a new pair gives -1, while a pair already in the table is still found, as
    // the next line shows.
    EXPECT_EQ(ed.Check_IP_Port(10, 0, 2, 0, 102), -1);
    EXPECT_EQ(ed.Check_IP_Port(10, 0, 0, 1, 103), 1);
    ed.Show();
    fill(ed, Read, plcs(10));
    EXPECT_TRUE(ed.Controllo_dati());
    EXPECT_TRUE(ed.Controllo_dati());   // the table starts empty again
}

TEST_F(S7ProtocolTest, FileLoadsAndSavesTheSameBytes) {
    // Three kinds of row: a full read rule, a disabled one whose other cells are empty, and a
    // write rule with several cells at their upper limits. The disabled row still needs some
    // address, here "x", because an empty one would end the saving. In the mnemonic only the
    // opening angle bracket is escaped; writing the closing one as an entity would change the
    // bytes.
    const std::string file =
        "<S7_Protocol><S7_Protocol_Read>"
        "<row Enable=\"Y\" PLC_Address=\"192.168.0.1\" PLC_Port=\"102\" PLC_Type=\"S71500\" Rack=\"0\" Slot=\"1\" "
        "Data_Type=\"Real\" Data_Identifier=\"DB\" DB_Number=\"7\" PLC_Area=\"Flags (M) (Merker)\" PLC_Add=\"12\" "
        "PLC_Bit=\"0\" PollTime=\"250\" Position=\"1496\" Bit=\"0\" Swap=\"Y\" SwapWord=\"N\" Mnemonic=\"Temp &lt;C>\"/>"
        "<row Enable=\"N\" PLC_Address=\"x\" PLC_Port=\"\" PLC_Type=\"\" Rack=\"\" Slot=\"\" Data_Type=\"\" "
        "Data_Identifier=\"\" DB_Number=\"\" PLC_Area=\"\" PLC_Add=\"\" PLC_Bit=\"\" PollTime=\"\" Position=\"\" Bit=\"\" "
        "Swap=\"\" SwapWord=\"\" Mnemonic=\"\"/>"
        "</S7_Protocol_Read><S7_Protocol_Write>"
        "<row Enable=\"Y\" PLC_Address=\"192.168.0.1\" PLC_Port=\"102\" PLC_Type=\"S7300\" Rack=\"3\" Slot=\"31\" "
        "Data_Type=\"Bit\" Data_Identifier=\"FB\" DB_Number=\"0\" PLC_Area=\"Output (Q)\" PLC_Add=\"65535\" PLC_Bit=\"7\" "
        "PollTime=\"0\" OnChange=\"Y\" OnCMD=\"N\" Position=\"1499\" Bit=\"7\" Swap=\"N\" SwapWord=\"N\" Mnemonic=\"Lamp\"/>"
        "</S7_Protocol_Write></S7_Protocol><!--SW_VERSION = 1.000-->";
    S7_Protocol_Set_Access ed;
    expect_round_trip(ed, file, ui);
    // OnChange and OnCMD take columns 14 and 15 of the Write grid, so the columns after them lie
    // two further on than in the Read grid: Mnemonic is 20 there and 18 here in Read.
    EXPECT_EQ(ed.grids[Write].table.cell(14, 1), "Y");
    EXPECT_EQ(ed.grids[Write].table.cell(20, 1), "Lamp");
}

// Any attribute may be missing and gives an empty cell; a missing section is the framework's error.
TEST_F(S7ProtocolTest, MissingAttributesGiveEmptyCellsAndAMissingSectionIsAnError) {
    dir.write("S7_Protocol.xml",
              "<S7_Protocol><S7_Protocol_Read><row PLC_Address=\"1.2.3.4\" PLC_Port=\"102\"/></S7_Protocol_Read>"
              "<S7_Protocol_Write/></S7_Protocol>");
    S7_Protocol_Set_Access ed;
    ed.Show();
    EXPECT_TRUE(ui.messages.empty());
    const CellTable& t = ed.grids[Read].table;
    EXPECT_EQ(t.cell(1, 1), "");   // Enable too: the rule is not enabled
    EXPECT_EQ(t.cell(5, 1), "");
    EXPECT_EQ(t.cell(2, 1), "1.2.3.4");
    // Row 2 is not in the file and keeps the default of the reset grid. Only a row that is in the
    // file without the attribute gets an empty Enable.
    EXPECT_EQ(t.cell(1, 2), "Y");
    // Passes although row 1 is nearly empty: that rule is not enabled, and the empty address in
    // row 2 ends the check.
    EXPECT_TRUE(ed.Controllo_dati());
    ed.grids[Read].table.set(1, 1, "Y");
    EXPECT_FALSE(ed.Controllo_dati());
    // Address and port are present and the connection is the first one, so PLC Type is the first
    // check that meets an empty cell.
    EXPECT_EQ(ui.last(), "Error row 1!! [S7comm Read] PLC Type cannot be empty");

    // A write row without Rack: the empty Rack fails once the rule is enabled.
    dir.write("S7_Protocol.xml",
              "<S7_Protocol><S7_Protocol_Read/><S7_Protocol_Write><row Enable=\"N\" PLC_Address=\"1.2.3.4\" PLC_Port=\"102\" "
              "PLC_Type=\"S7300\" Slot=\"2\" Data_Type=\"Int\" Data_Identifier=\"DB\" DB_Number=\"1\" PLC_Area=\"Inputs (I)\" "
              "PLC_Add=\"0\" PLC_Bit=\"0\" PollTime=\"0\" OnChange=\"Y\" OnCMD=\"N\" Position=\"0\" Bit=\"0\" Swap=\"N\" "
              "SwapWord=\"N\" Mnemonic=\"\"/></S7_Protocol_Write></S7_Protocol>");
    // The same editor loads the new file, and the cells of the first one are replaced.
    ed.Show();
    EXPECT_EQ(ed.grids[Write].table.cell(5, 1), "");
    EXPECT_TRUE(ed.Controllo_dati());
    ed.grids[Write].table.set(1, 1, "Y");
    EXPECT_FALSE(ed.Controllo_dati());
    EXPECT_EQ(ui.last(), "Error row 1!! [S7comm Write] Rack must be between 0 and 3");

    // Each text lacks one of the two sections. The searched part of the name fits both, so the
    // test asks only that the message names a section.
    for (const char* xml : {"<S7_Protocol><S7_Protocol_Read/></S7_Protocol>", "<S7_Protocol><S7_Protocol_Write/></S7_Protocol>"}) {
        SCOPED_TRACE(xml);
        ui.messages.clear();
        dir.write("S7_Protocol.xml", xml);
        ed.Show();
        ASSERT_EQ(ui.errors().size(), 1u);
        EXPECT_NE(ui.errors()[0].find("S7_Protocol_"), std::string::npos) << ui.errors()[0];
    }
}

TEST_F(S7ProtocolTest, SaveStopsAtTheFirstEmptyAddressAndTextsAndColumns) {
    S7_Protocol_Set_Access ed;
    // Called directly, because the texts and columns can be examined without showing the window.
    ed.Set_Lang();
    EXPECT_EQ(ed.texts.caption, "S7comm Access");
    EXPECT_EQ(ed.texts.buttons.at(0).hint, "Confirm and save the S7comm Set Access List");
    EXPECT_EQ(ed.grids[Write].tabCaption, "S7comm Write");
    EXPECT_EQ(ed.grids[Read].table.column(5).header, "Rack");
    EXPECT_EQ(ed.grids[Write].table.column(14).header, "On Change");
    EXPECT_EQ(ed.grids[Read].table.column(18).width, 204);
    EXPECT_EQ(ed.grids[Write].table.column(20).width, 78);
    // Eighteen attributes and column 0 make 19, and the two extra ones of a write rule make 21.
    EXPECT_EQ(ed.grids[Read].table.TotalColumns(), 19);
    EXPECT_EQ(ed.grids[Write].table.TotalColumns(), 21);
    // There is one hint for each attribute and none for column 0, so hint 19, counted from zero,
    // belongs to column 20.
    ASSERT_EQ(ed.Hint_S7_Set_Access_Read().size(), 18u);
    ASSERT_EQ(ed.Hint_S7_Set_Access_Write().size(), 20u);
    EXPECT_EQ(ed.Hint_S7_Set_Access_Write()[19], "Insert the Description of S7comm Rule");
    EXPECT_EQ(ed.grids[Read].table.at(2, 7).color, 0xE0FAFEu);
    EXPECT_EQ(ed.grids[Write].table.at(16, 1).color, 0xFCD6F4u);
    EXPECT_EQ(ed.clientWidth, 1350);

    ed.Show();
    // The list offers 0 to 1499, the same range the position check allows for one-byte data.
    EXPECT_EQ(ed.grids[Write].table.column(16).items->size(), 1500u);
    // Rack 9 is out of range but the rule is disabled, so it is saved unchecked. The second rule
    // has no address, which ends both check and save, and the valid third rule is dropped.
    fill(ed, Read, {{{"Enable", "N"}, {"Rack", "9"}}, {{"PLC_Address", ""}}, {}});
    ASSERT_TRUE(ed.OK());
    const std::string saved = read_file(File_S7_Protocol);
    EXPECT_NE(saved.find("<S7_Protocol_Read><row Enable=\"N\" PLC_Address=\"192.168.1.10\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("Rack=\"9\""), std::string::npos);
    EXPECT_NE(saved.find("/></S7_Protocol_Read><S7_Protocol_Write/></S7_Protocol>"), std::string::npos);
    // The second search starts one character after the first match, so finding nothing proves that
    // a single row was written.
    EXPECT_EQ(saved.find("<row", saved.find("<row") + 1), std::string::npos);   // one rule only
    expect_well_formed(File_S7_Protocol);

    // The answer is queued before the call, because Delete_Row() asks its question and needs the
    // reply at once.
    ui.answers.push_back(Answer::No);
    ed.grids[Read].table.Row = 5;
    ed.Delete_Row(Read);
    EXPECT_EQ(ui.last(), "Are you sure to delete the Row number 5");
}

// The three master-rule windows through the headless driver, as a script runs them.
TEST_F(S7ProtocolTest, HeadlessCheckReachesTheThreeMasterRuleWindows) {
    const auto conf = dir / "conf";
    std::filesystem::create_directories(conf);
    // The first window refuses slave 248, as 247 is the highest. The second accepts a file with
    // nothing but its root and saves it. The third reports the missing section and still saves. In
    // that message the doubled backslash stands for a backslash and an n in the output, since the
    // driver puts a line break inside a message on one line.
    const struct {
        const char* window;
        const char* file;
        std::string xml;
        std::vector<std::string> lines;
    } cases[] = {
        {"TFSetAccess", "ModbusM_SetAccess.xml",
         "<EtherNetIP_to_Modbus><Modbus_Read><row Slave_ID=\"248\" Type=\"Coil Status\" Address=\"0\" NPoint=\"1\" "
         "PollTime=\"1\" MaxError=\"0\" Position=\"0\" Bit=\"0\" Mnemonic=\"\"/></Modbus_Read></EtherNetIP_to_Modbus>",
         {"message: Error row 1!! [Modbus Read] Slave ID must be between 1 and 247", "refused"}},
        {"TFModbus_TCP_Master_Set_Access", "ModbusTCPM_SetAccess.xml", "<PROFINET_Master_to_Modbus_TCP_Master/>", {"saved"}},
        {"TFS7_Protocol_Set_Access", "S7_Protocol.xml", "<S7_Protocol><S7_Protocol_Read/></S7_Protocol>",
         {"message: The element \"S7_Protocol_Write\" is missing in the file\\nSaving first copies the file as it "
          "stands to \"S7_Protocol.xml.bak\", which keeps what is not shown.",
          "saved"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        dir.write(std::string("conf/") + c.file, c.xml);
        HeadlessResult r = run_headless({"check", c.window, conf.string()});
        // The exit code is 0 for the refused window as well, so a script has to read the lines to
        // learn whether anything was saved.
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.lines, c.lines);
    }
    // The saved file gains the empty section that was missing, and the old file stays beside it as
    // the backup.
    EXPECT_EQ(read_file(conf / "S7_Protocol.xml"),
              "<S7_Protocol><S7_Protocol_Read/><S7_Protocol_Write/></S7_Protocol><!--SW_VERSION = 1.000-->");
    EXPECT_TRUE(std::filesystem::exists(conf / "S7_Protocol.xml.bak"));
    expect_well_formed(conf / "ModbusTCPM_SetAccess.xml");
}
