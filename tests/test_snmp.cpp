// The SNMP editors and the MIB module: the first message of bad rule lists, the files they write
// and read back, and the module text with its refusals.
#include "editors/network/NetworkGenerators.h"
#include "editors/network/UMIBFile.h"
#include "editors/network/USNMPManagerAccess.h"
#include "editors/network/USNMP_Trap_Access.h"
#include "platform/AtomicFile.h"
#include "shell/ULanguage.h"
#include "support/EditorFixture.h"
#include "support/HeadlessRun.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace tvk;
using namespace tvk::test;

namespace {

void put(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

unsigned mode_of(const std::filesystem::path& p) {
    struct stat st{};
    return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

struct SnmpTest : EditorFixture {
    // Runs the check; returns the error text, "" when it passed.
    std::string check(RuleEditor& ed) {
        ui.messages.clear();
        const bool ok = ed.Controllo_dati();
        EXPECT_EQ(ok, ui.messages.empty());
        return ok ? std::string() : ui.last();
    }
};

// A version 2 request that passes: cells of columns 1 .. 22.
std::vector<std::string> request(std::string ip = "192.168.1.10", std::string oid = "1.3.6.1.2.1.1.1.0") {
    return {"Y", ip, "2", "Kestra", oid, "Int", "Get", "N", "N", "N", "", "0", "2", "None", "N",
            "", "", "", "", "", "", ""};
}

struct Change {
    int col;
    std::string text;
};

}  // namespace

TEST_F(SnmpTest, ManagerFirstMessages) {
    using namespace snmp_manager;
    SNMPManagerEditor ed;
    const std::string row1 = T(5137) + "1";
    const std::string oid61 = [] { std::string s; for (int i = 0; i < 30; ++i) s += "1."; return s + "1"; }();
    struct Case {
        const char* name;
        std::vector<Change> changes;
        int msg;   // 0: passes
    } cases[] = {
        {"good", {}, 0},
        {"ip three parts", {{IP_Address, "192.168.1"}}, 5138},
        {"ip 256", {{IP_Address, "256.1.1.1"}}, 5138},
        {"oid 61", {{OID, oid61}}, 0},
        {"oid 62", {{OID, oid61 + "1"}}, 5139},
        {"oid letter", {{OID, "1.3.a"}}, 5140},
        {"oid blank", {{OID, "1.3 .6"}}, 5140},
        {"oid empty", {{OID, ""}}, 5140},
        {"oid dot first", {{OID, ".1.3"}}, 5141},
        {"oid dot last", {{OID, "1.3."}}, 5142},
        {"oid two dots", {{OID, "1..3"}}, 5143},
        {"oid arc 4294967295", {{OID, "1.4294967295"}}, 0},
        {"oid arc 4294967296", {{OID, "1.4294967296"}}, 5144},
        {"timer 100000000", {{On_Timer, "Y"}, {Time, "100000000"}}, 0},
        {"timer 100000001", {{On_Timer, "Y"}, {Time, "100000001"}}, 5145},
        {"timer 0", {{On_Timer, "Y"}, {Time, "0"}}, 5145},
        {"timer shown ticked as y, time 0", {{On_Timer, " y "}, {Time, "0"}}, 5145},
        {"no timer, bad time", {{On_Timer, "N"}, {Time, "abc"}}, 0},
        {"bytes 0", {{Number_Bytes, "0"}}, 0},
        {"bytes 1024", {{Number_Bytes, "1024"}}, 0},
        {"bytes -1", {{Number_Bytes, "-1"}}, 5146},
        {"bytes 1025", {{Number_Bytes, "1025"}}, 5146},
        {"bytes text", {{Number_Bytes, "two"}}, 5146},
        {"no conversion", {{ConvertFrom, " "}}, 5156},
        {"v3 no level", {{Version, "3"}}, 5183},
        {"v3 noauth", {{Version, "3"}, {Security_Level, "NoAuth NoPriv"}}, 0},
        {"v3 auth without mode", {{Version, "3"}, {Security_Level, "Auth NoPriv"}}, 5184},
        {"v3 auth", {{Version, "3"}, {Security_Level, "Auth NoPriv"}, {Auth_Mode, "SHA"}}, 0},
        {"v3 priv without mode", {{Version, "3"}, {Security_Level, "Auth Priv"}, {Auth_Mode, "MD5"}}, 5185},
        {"v3 priv", {{Version, "3"}, {Security_Level, "Auth Priv"}, {Auth_Mode, "MD5"}, {Priv_Mode, "AES"}}, 0},
        {"v2 ignores v3 cells", {{Security_Level, ""}, {User, ""}}, 0},
        {"disabled row not checked", {{Enable, "N"}, {IP_Address, "x"}}, 0},
    };
    for (const auto& c : cases) {
        ed.Show();
        fill_rules(ed.table(), {{1, request()}});
        for (const auto& ch : c.changes) ed.table().set(ch.col, 1, ch.text);
        EXPECT_EQ(check(ed), c.msg ? row1 + T(c.msg) : "") << c.name;
    }
}

TEST_F(SnmpTest, ManagerPairRuleAndBudget) {
    using namespace snmp_manager;
    SNMPManagerEditor ed;
    ed.Show();
    // Rows 1..4 name requests A B B A: the first pair in the order of its first row is 1 and 4.
    fill_rules(ed.table(), {{1, request("10.0.0.1")}, {2, request("10.0.0.2")}, {1, request("10.0.0.1")}});
    ed.table().set(Version, 4, " 2 ");  // compared trimmed
    EXPECT_EQ(check(ed), T(5186) + "1" + T(5187) + "4" + T(5188));
    ed.table().set(Enable, 1, "N");
    EXPECT_EQ(check(ed), T(5186) + "2" + T(5187) + "3" + T(5188));
    ed.table().set(Version, 3, "1");
    EXPECT_EQ(check(ed), "");

    // The budget: 1, plus "1" and its end, plus the community and its end.
    ed.Show();
    fill_rules(ed.table(), {{1, request("10.0.0.1", "1")}});
    ed.table().set(Community_String, 1, std::string(47100, 'c'));
    EXPECT_EQ(check(ed), "");
    ed.table().set(Community_String, 1, std::string(47101, 'c'));
    EXPECT_EQ(check(ed), T(5189));
    // A blank IP Address ends the list: nothing below it is checked.
    ed.table().set(IP_Address, 1, " ");
    fill_rules(ed.table(), {{1, request()}});
    ed.table().set(IP_Address, 1, "");
    ed.table().set(OID, 2, "bad");
    EXPECT_EQ(check(ed), "");
}

TEST_F(SnmpTest, ManagerFileRoundTripOwnerOnly) {
    using namespace snmp_manager;
    SNMPManagerEditor ed;
    ed.Show();
    auto v3 = request();
    v3[Version - 1] = "3";
    v3[Security_Level - 1] = "Auth Priv";
    v3[Auth_Pass - 1] = "secret1";
    v3[Priv_Pass - 1] = "secret2";
    v3[Auth_Mode - 1] = "SHA";
    v3[Priv_Mode - 1] = "AES";
    fill_rules(ed.table(), {{1, request()}, {1, v3}});
    ed.table().set(Enable, 1, "N");
    ASSERT_TRUE(ed.OK());
    const std::string xml = read_file(File_SNMP_Manager);
    EXPECT_EQ(xml.rfind("<SNMP_Agent_Access><row Enable=\"N\" IP_Address=\"192.168.1.10\" Version=\"2\" "
                        "Community_String=\"Kestra\" OID=\"1.3.6.1.2.1.1.1.0\" Type=\"Int\" Mode=\"Get\" On_Change=\"N\" "
                        "On_Command=\"N\" On_Timer=\"N\" Time=\"\" Position=\"0\" Number_Bytes=\"2\" ConvertFrom=\"None\" "
                        "Cancel=\"N\" User=\"\" Auth_Pass=\"\" Priv_Pass=\"\" Security_Level=\"\" Auth_Mode=\"\" "
                        "Priv_Mode=\"\" Mnemonic=\"\"/>",
                        0),
              0u)
        << xml;
    EXPECT_NE(xml.find("</SNMP_Agent_Access><!--SW_VERSION = 1.000-->"), std::string::npos);
    EXPECT_EQ(mode_of(File_SNMP_Manager), 0600u);
    ed.Show();
    EXPECT_EQ(ed.table().cell(Auth_Pass, 2), "secret1");
    EXPECT_EQ(ed.table().cell(Enable, 1), "N");
    EXPECT_TRUE(ed.table().cell(IP_Address, 3).empty());

    // Defaults of absent attributes.
    put(File_SNMP_Manager, "<SNMP_Agent_Access><row IP_Address=\"1.2.3.4\"/></SNMP_Agent_Access>");
    ed.Show();
    EXPECT_EQ(ed.table().cell(Enable, 1), "Y");
    EXPECT_EQ(ed.table().cell(Cancel, 1), "N");
    EXPECT_EQ(ed.table().cell(On_Timer, 1), "N");
    EXPECT_EQ(ed.table().cell(ConvertFrom, 1), "None");
    EXPECT_EQ(ed.table().cell(User, 1), "");

    // A damaged file is kept beside the new one, readable by its owner only like the file.
    put(File_SNMP_Manager, "<SNMP_Agent_Access><row Auth_Pass=\"x\"");
    ed.Show();
    EXPECT_EQ(ui.messages.size(), 1u);
    ASSERT_TRUE(ed.OK());
    const auto bak = File_SNMP_Manager.string() + ".bak";
    EXPECT_EQ(read_file(bak), "<SNMP_Agent_Access><row Auth_Pass=\"x\"");
    EXPECT_EQ(mode_of(bak), 0600u);
}

namespace {

// Read rows: Enable, Community, Type, OnChange, OnCMD, OnTimer, Time, Position, Bit, NumBits, Description, IP,
// Conversion, Mnemonic.
std::vector<std::string> read_row(std::string desc, std::string type = "Int", std::string bits = "16") {
    return {"Y", "public", type, "N", "N", "N", "", "10", "0", bits, desc, "192.168.1.20", "None", ""};
}
// Write rows: Enable, Community, Type, Position, Bit, NumBits, Description, Conversion, Mnemonic.
std::vector<std::string> write_row(std::string desc, std::string type = "Int", std::string bits = "8") {
    return {"Y", "private", type, "4", "0", bits, desc, "None", ""};
}

}  // namespace

TEST_F(SnmpTest, AgentFirstMessages) {
    using namespace snmp_trap;
    SNMPTrapEditor ed;
    struct Case {
        const char* name;
        int grid;
        std::vector<Change> changes;
        int msg;
    } cases[] = {
        {"good read", Read, {}, 0},
        {"community blank inside", Read, {{R_Community_Name, "pub lic"}}, 5276},
        {"no type", Read, {{R_Type, " "}}, 5261},
        {"timer 1", Read, {{R_On_Timer, "Y"}, {R_Time, "1"}}, 0},
        {"timer 1000000000", Read, {{R_On_Timer, "y"}, {R_Time, "1000000000"}}, 0},
        {"timer 0", Read, {{R_On_Timer, "Y"}, {R_Time, "0"}}, 5262},
        {"timer shown ticked as y, time 0", Read, {{R_On_Timer, " y"}, {R_Time, "0"}}, 5262},
        {"timer over", Read, {{R_On_Timer, "Y"}, {R_Time, "1000000001"}}, 5262},
        {"no timer, empty time", Read, {{R_Time, ""}}, 0},
        {"no position", Read, {{R_Position, ""}}, 5263},
        {"no bit", Read, {{R_Bit, ""}}, 5264},
        {"string bit 3", Read, {{R_Type, "String"}, {R_Bit, "3"}, {R_NumBits, "4"}}, 5265},
        {"string 16", Read, {{R_Type, "String"}, {R_NumBits, "16"}}, 0},
        {"string 17", Read, {{R_Type, "String"}, {R_NumBits, "17"}}, 5267},
        {"int 64", Read, {{R_NumBits, "64"}}, 0},
        {"int 65", Read, {{R_NumBits, "65"}}, 5266},
        {"desc aB1", Read, {{R_Description, "aB1"}}, 0},
        {"desc 1a", Read, {{R_Description, "1a"}}, 5277},
        {"desc Ab", Read, {{R_Description, "Ab"}}, 5277},
        {"desc a_b", Read, {{R_Description, "a_b"}}, 5277},
        {"desc data", Read, {{R_Description, "data"}}, 5287},
        {"desc trapval2", Read, {{R_Description, "trapval2"}}, 5287},
        {"desc trapvalue", Read, {{R_Description, "trapvalue"}}, 0},
        {"desc current", Read, {{R_Description, "current"}}, 5287},
        {"desc currentValue", Read, {{R_Description, "currentValue"}}, 0},
        {"ip", Read, {{R_IP_Address, "1.2.3"}}, 5268},
        {"no conversion", Read, {{R_Conversion, ""}}, 5285},
        {"good write", Write, {}, 0},
        {"w community", Write, {{W_Community_Name, "pri-vate"}}, 5278},
        {"w no type", Write, {{W_Type, ""}}, 5269},
        {"w no position", Write, {{W_Position, ""}}, 5270},
        {"w no bit", Write, {{W_Bit, ""}}, 5271},
        {"w string bit", Write, {{W_Type, "String"}, {W_Bit, "1"}}, 5272},
        {"w int text", Write, {{W_NumBits, "x"}}, 5273},
        {"w string 0", Write, {{W_Type, "String"}, {W_NumBits, "0"}}, 5274},
        {"w desc", Write, {{W_Description, "Value"}}, 5279},
        {"w desc bufferoutblk3", Write, {{W_Description, "bufferoutblk3"}}, 5288},
        {"w desc optional", Write, {{W_Description, "optional"}}, 5288},
        {"w no conversion", Write, {{W_Conversion, ""}}, 5286},
        {"w disabled not checked", Write, {{W_Enable, "N"}, {W_Type, ""}}, 0},
    };
    for (const auto& c : cases) {
        ed.Show();
        fill_rules(ed.grids[Read].table, {{1, read_row("rvalue")}});
        fill_rules(ed.grids[Write].table, {{1, write_row("wvalue")}});
        for (const auto& ch : c.changes) ed.grids[static_cast<size_t>(c.grid)].table.set(ch.col, 1, ch.text);
        EXPECT_EQ(check(ed), c.msg ? T(5260) + "1" + T(c.msg) : "") << c.name;
    }
}

TEST_F(SnmpTest, AgentDescriptionsUnique) {
    using namespace snmp_trap;
    SNMPTrapEditor ed;
    ed.Show();
    fill_rules(ed.grids[Read].table, {{1, read_row("")}, {1, read_row("")}});
    EXPECT_EQ(check(ed), T(5280));
    ed.grids[Read].table.set(R_Enable, 2, "N");
    EXPECT_EQ(check(ed), "");
    fill_rules(ed.grids[Write].table, {{1, write_row("temp")}});
    ed.grids[Read].table.set(R_Description, 1, "temp");
    EXPECT_EQ(check(ed), T(5280));
    ed.grids[Read].table.set(R_Description, 1, "tEmp");
    EXPECT_EQ(check(ed), "");
    // A blank Community Name ends the list: the filled rows below are not checked.
    ed.grids[Read].table.set(R_Community_Name, 1, "  ");
    ed.grids[Read].table.set(R_Enable, 2, "Y");
    ed.grids[Read].table.set(R_Type, 2, "");
    EXPECT_EQ(check(ed), "");
}

TEST_F(SnmpTest, AgentFileNumberingAndDefaults) {
    using namespace snmp_trap;
    SNMPTrapEditor ed;
    ed.Show();
    fill_rules(ed.grids[Read].table, {{1, read_row("a1")}, {1, read_row("a2")}, {1, read_row("a3")}});
    ed.grids[Read].table.set(R_Enable, 2, "N");
    ed.grids[Read].table.set(R_Type, 2, "");  // a disabled row is written as it stands
    ASSERT_TRUE(ed.OK());
    EXPECT_EQ(mode_of(File_SNMP_Trap), 0600u);
    const std::string xml = read_file(File_SNMP_Trap);
    EXPECT_EQ(xml.rfind("<SNMP_Trap><SNMP_Trap_Read><row Enable=\"Y\" Community_Name=\"public\" Type=\"Int\" "
                        "On_Change=\"N\" On_Command=\"N\" On_Timer=\"N\" Time=\"\" Position=\"10\" Bit=\"0\" "
                        "NumBits=\"16\" Description=\"a1\" IP_Address=\"192.168.1.20\" Conversion=\"None\" Mnemonic=\"\"/>",
                        0),
              0u)
        << xml;
    EXPECT_NE(xml.find("</SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap><!--SW_VERSION = 1.000-->"), std::string::npos)
        << xml;
    ed.Show();
    const CellTable& t = ed.grids[Read].table;
    EXPECT_EQ(t.cell(R_Type, 2), "");
    EXPECT_EQ(t.cell(0, 1), "1");
    EXPECT_EQ(t.cell(0, 2), "");
    EXPECT_EQ(t.cell(0, 3), "2");
    EXPECT_EQ(t.cell(0, 4), "3");  // empty rows are enabled, so they are numbered too
    // Insert keeps the old numbers until a check box of column 1 is clicked.
    ed.grids[Read].table.Row = 1;
    ed.Insert_Row(Read);
    EXPECT_EQ(t.cell(0, 2), "");
    ed.Cell_Edited(Read, R_Enable, 1);
    EXPECT_EQ(t.cell(0, 2), "2");

    put(File_SNMP_Trap, "<SNMP_Trap><SNMP_Trap_Read><row Community_Name=\"x\"/></SNMP_Trap_Read>"
                        "<SNMP_Trap_Write><row Community_Name=\"y\" Enable=\"N\"/></SNMP_Trap_Write></SNMP_Trap>");
    ed.Show();
    EXPECT_EQ(ed.grids[Read].table.cell(R_Enable, 1), "Y");
    EXPECT_EQ(ed.grids[Read].table.cell(R_Conversion, 1), "None");
    EXPECT_EQ(ed.grids[Read].table.cell(R_On_Change, 1), "N");
    EXPECT_EQ(ed.grids[Write].table.cell(W_Enable, 1), "N");
    EXPECT_EQ(ed.grids[Write].table.cell(0, 1), "");
    EXPECT_EQ(ed.grids[Write].table.cell(0, 2), "1");
}

TEST_F(SnmpTest, AgentCopyFromOtherTabRefused) {
    using namespace snmp_trap;
    SNMPTrapEditor ed;
    ed.Show();
    fill_rules(ed.grids[Read].table, {{1, read_row("a1")}});
    ed.grids[Read].table.Row = 1;
    ed.Copy_Row(Read);
    ed.grids[Write].table.Row = 1;
    ed.Paste_Row(Write);
    EXPECT_EQ(ui.last(), T(1502));
    EXPECT_EQ(ed.grids[Write].table.cell(W_Community_Name, 1), "");
}

namespace {

// The module's fixed frame with the given object and notification lines in their places.
std::string module_text(const std::vector<std::string>& readObjects, const std::vector<std::string>& writeObjects,
                        const std::vector<std::string>& notifications) {
    std::vector<std::string> L = {
        "GATEWAY DEFINITIONS ::= BEGIN", "IMPORTS", "       MODULE-IDENTITY,OBJECT-TYPE,NOTIFICATION-TYPE",
        "         FROM SNMPv2-SMI", "         DisplayString, TimeStamp", "         FROM SNMPv2-TC",
        "         enterprises", "         FROM RFC1155-SMI;", "", "identity MODULE-IDENTITY",
        "    LAST-UPDATED \"201701310000Z\"", std::string("    ORGANIZATION \"") + MIB_Organization + "\"",
        "    CONTACT-INFO", std::string("\t \"") + MIB_Contact_Line_1, std::string("    ") + MIB_Contact_Line_2,
        std::string("    ") + MIB_Contact_Line_3, std::string("    email:    ") + MIB_Contact_Email + "\"",
        "    DESCRIPTION", "\t\"MIB objects for agent module \"", "    REVISION     \"201701310000Z\"",
        "    DESCRIPTION", "\t\"Corrected notification \"", "    REVISION     \"200202060000Z\"", "    DESCRIPTION",
        "\t\"First draft\"", "    ::= { tavrik 2 }", "tavrik          OBJECT IDENTIFIER ::= { enterprises 32473 }",
        "gateway OBJECT IDENTIFIER::= { tavrik 1 }", "application OBJECT IDENTIFIER::= { gateway 1 }",
        "data OBJECT IDENTIFIER::= { application 1 }",
        "hellostring OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only  STATUS current  DESCRIPTION \"\" ::= { data 1}",
        "countin  OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-only  STATUS current  DESCRIPTION \"\" ::= { data 2}",
        "countout  OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-write STATUS current  DESCRIPTION \"\" ::= { data 3}",
        "bufferin OBJECT IDENTIFIER::= { data 4 }"};
    for (int k = 1; k <= 8; ++k)
        L.push_back("bufferinblk" + std::to_string(k) +
                    " OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current DESCRIPTION \"data block n." +
                    std::to_string(k) + "\" ::= { bufferin " + std::to_string(k) + " }");
    L.push_back(" bufferinval OBJECT IDENTIFIER::= { bufferin 9 }");
    L.insert(L.end(), readObjects.begin(), readObjects.end());
    L.push_back("bufferout OBJECT IDENTIFIER::= { data 5 }");
    for (int k = 1; k <= 8; ++k)
        L.push_back("bufferoutblk" + std::to_string(k) +
                    " OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-write STATUS current DESCRIPTION \"data block n." +
                    std::to_string(k) + "\" ::= { bufferout " + std::to_string(k) + " }");
    L.push_back(" bufferoutval OBJECT IDENTIFIER::= { bufferout 9 }");
    L.insert(L.end(), writeObjects.begin(), writeObjects.end());
    L.push_back("traps OBJECT IDENTIFIER::= { application 2 }");
    L.push_back(" trapsval OBJECT IDENTIFIER::= { traps 1 }");
    L.insert(L.end(), notifications.begin(), notifications.end());
    L.push_back("END");
    std::string s;
    for (const auto& l : L) s += l + "\r\n";
    return s;
}

struct MibTest : SnmpTest {
    std::filesystem::path out() const { return dir.path() / "agent.mib"; }
    // Runs the main window's step with the dialog answering out().
    void save() {
        ui.files.push_back(out().string());
        Save_MIB_File();
    }
};

}  // namespace

TEST_F(MibTest, ObjectsOfEnabledRows) {
    put(File_SNMP_Trap,
        "<SNMP_Trap><SNMP_Trap_Read>"
        "<row Enable=\"Y\" Type=\"Int\" Description=\"temp\"/>"
        "<row Enable=\"N\" Type=\"Int\" Description=\"off\"/>"
        "<row Type=\"String\" Description=\"name\"/>"
        "</SNMP_Trap_Read><SNMP_Trap_Write>"
        "<row Enable=\" y \" Type=\"String\" Description=\"\"/>"
        "<row Enable=\"Y\" Type=\"int\" Description=\"setpoint\"/>"
        "</SNMP_Trap_Write></SNMP_Trap>");
    save();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(read_file(out()),
              module_text(
                  {"temp OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current DESCRIPTION \"temp\" ::= { bufferinval 1 }",
                   "name OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current DESCRIPTION \"name\" ::= { bufferinval 2 }"},
                  {"bufferoutval1 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-write STATUS current DESCRIPTION \"\" ::= { bufferoutval 1 }",
                   "setpoint OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-write STATUS current DESCRIPTION \"setpoint\" ::= { bufferoutval 2 }"},
                  {"trapval1 NOTIFICATION-TYPE OBJECTS { temp } STATUS current DESCRIPTION \"temp\" ::= { trapsval 1 }",
                   "trapval2 NOTIFICATION-TYPE OBJECTS { name } STATUS current DESCRIPTION \"name\" ::= { trapsval 2 }"}));
    EXPECT_EQ(MIB_Read_Descriptions, (std::vector<std::string>{"temp", "name"}));
    EXPECT_EQ(MIB_Write_Descriptions, (std::vector<std::string>{"", "setpoint"}));
}

TEST_F(MibTest, FixedFrameWithoutObjects) {
    const std::string frame = module_text({}, {}, {});
    save();  // no SNMP_Trap.xml
    EXPECT_EQ(read_file(out()), frame);
    put(File_SNMP_Trap, "<SNMP_Trap><SNMP_Trap_Read><row Enable=\"N\" Description=\"a\"/></SNMP_Trap_Read>"
                        "<SNMP_Trap_Write><row Enable=\"N\"/></SNMP_Trap_Write></SNMP_Trap>");
    ui.answers.push_back(Answer::Yes);
    save();
    EXPECT_EQ(ui.messages.front().text, T(1505));
    EXPECT_EQ(read_file(out()), frame);
}

TEST_F(MibTest, NoToOverwriteChangesNothing) {
    put(out(), "old");
    MIB_Read_Descriptions = {"kept"};
    put(File_SNMP_Trap, "<SNMP_Trap><SNMP_Trap_Read><row Description=\"a\"/></SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>");
    ui.answers.push_back(Answer::No);
    save();
    EXPECT_EQ(read_file(out()), "old");
    EXPECT_EQ(MIB_Read_Descriptions, std::vector<std::string>{"kept"});
}

TEST_F(MibTest, RefusalsWriteNothing) {
    const std::string pre = T(5290);
    std::string many = "<SNMP_Trap><SNMP_Trap_Read>";
    for (int i = 0; i < 257; ++i) many += "<row Description=\"\"/>";
    many += "</SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>";
    struct Case {
        const char* name;
        std::string file;
        std::string message;
    } cases[] = {
        {"missing write section", "<SNMP_Trap><SNMP_Trap_Read/></SNMP_Trap>", pre + "SNMP_Trap_Write" + T(5292)},
        {"bad name", "<SNMP_Trap><SNMP_Trap_Read><row Description=\"a\"/><row Description=\"B\"/></SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>",
         pre + "SNMP_Trap_Read" + T(5291) + "2" + T(5293)},
        {"module name", "<SNMP_Trap><SNMP_Trap_Read/><SNMP_Trap_Write><row Description=\"countin\"/></SNMP_Trap_Write></SNMP_Trap>",
         pre + "SNMP_Trap_Write" + T(5291) + "1" + T(5293)},
        {"reserved word", "<SNMP_Trap><SNMP_Trap_Read><row Description=\"obsolete\"/></SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>",
         pre + "SNMP_Trap_Read" + T(5291) + "1" + T(5293)},
        {"65 characters", "<SNMP_Trap><SNMP_Trap_Read><row Description=\"a" + std::string(64, 'b') + "\"/></SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>",
         pre + "SNMP_Trap_Read" + T(5291) + "1" + T(5293)},
        {"twice across sections", "<SNMP_Trap><SNMP_Trap_Read><row Description=\"v\"/></SNMP_Trap_Read><SNMP_Trap_Write><row Description=\"v\"/></SNMP_Trap_Write></SNMP_Trap>",
         pre + "SNMP_Trap_Write" + T(5291) + "1" + T(5294)},
        {"257 enabled", many, pre + "SNMP_Trap_Read" + T(5295)},
    };
    for (const auto& c : cases) {
        put(File_SNMP_Trap, c.file);
        ui.messages.clear();
        std::filesystem::remove(out());
        save();
        EXPECT_FALSE(std::filesystem::exists(out())) << c.name;
        ASSERT_EQ(ui.messages.size(), 1u) << c.name;
        EXPECT_EQ(ui.last(), c.message) << c.name;
    }
    put(File_SNMP_Trap, "<SNMP_Trap><SNMP_Trap_Read>");  // not well-formed
    ui.messages.clear();
    save();
    EXPECT_FALSE(std::filesystem::exists(out()));
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(SnmpTest, HeadlessDriverReachesTheEditorsAndTheModule) {
    put(File_SNMP_Trap, "<SNMP_Trap><SNMP_Trap_Read><row Community_Name=\"public\" Type=\"\"/></SNMP_Trap_Read>"
                        "<SNMP_Trap_Write/></SNMP_Trap>");
    const std::string conf = Conf_Dir.string();
    HeadlessResult r = run_headless({"check", "TFSNMP_Trap_Access", conf});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.lines, (std::vector<std::string>{"message: " + T(5260) + "1" + T(5261), "refused"}));
    r = run_headless({"check", "TFSNMPManagerAccess", conf});
    EXPECT_EQ(r.lines, std::vector<std::string>{"saved"});
    EXPECT_TRUE(std::filesystem::exists(File_SNMP_Manager));
    const std::string out = (dir.path() / "m.mib").string();
    r = run_headless({"generate", "mib", conf, out});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.lines, std::vector<std::string>{out});
    put(File_SNMP_Trap, "<SNMP_Trap><SNMP_Trap_Read/></SNMP_Trap>");
    r = run_headless({"generate", "mib", conf, (dir.path() / "n.mib").string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.lines, std::vector<std::string>{"message: " + T(5290) + "SNMP_Trap_Write" + T(5292)});
}
