// The SNMP editors and the MIB module: the first message of bad rule lists, the files they write
// and read back, and the module text with its refusals.
#include "editors/network/NetworkGenerators.h"
#include "editors/network/UMIBFile.h"
#include "editors/network/USNMPManagerAccess.h"
#include "editors/network/USNMP_Trap_Access.h"
#include "platform/AtomicFile.h"
#include "support/EditorFixture.h"
#include "support/HeadlessRun.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace tvk;
using namespace tvk::test;

namespace {

// Replaces the whole file. The stream is a temporary that is destroyed at the end of the
// statement, which flushes and closes it, so the code under test finds the full text on the next
// line.
void put(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// Keeps only the permission bits, without the file type that st_mode also carries. A file that
// cannot be examined gives 0, so a comparison with 0600 fails for a missing file too.
unsigned mode_of(const std::filesystem::path& p) {
    struct stat st{};
    return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

struct SnmpTest : EditorFixture {
    // Runs the check; returns the error text, "" when it passed.
    std::string check(RuleEditor& ed) {
        // Old messages are dropped so that the verdict and the text belong to this run. The
        // expectation below ties the two together: a check that passes must be silent, and one
        // that fails must say why.
        ui.messages.clear();
        const bool ok = ed.Controllo_dati();
        EXPECT_EQ(ok, ui.messages.empty());
        return ok ? std::string() : ui.last();
    }
};

// A version 2 request that passes: cells of columns 1 .. 22.
std::vector<std::string> request(std::string ip = "192.168.1.10", std::string oid = "1.3.6.1.2.1.1.1.0") {
    // Column 0 holds the row number and is not part of the list, so the value of column c sits at
    // index c - 1. Tests that edit the vector itself rely on this, as in v3[Version - 1]. A new
    // grid column needs a value here at the matching place.
    return {"Y", ip, "2", "Kestra", oid, "Int", "Get", "N", "N", "N", "", "0", "2", "None", "N",
            "", "", "", "", "", "", ""};
}

// One cell to overwrite in row 1 after a row that passes has been filled in.
struct Change {
    int col;
    std::string text;
};

}  // namespace

TEST_F(SnmpTest, ManagerFirstMessages) {
    using namespace snmp_manager;
    SNMPManagerEditor ed;
    // Thirty times "1." gives 60 characters and the final "1" makes 61, the longest OID accepted.
    // Appending another "1" gives 62 characters and turns the last number into 11, so no OID rule
    // except the length can fail.
    const std::string oid61 = [] { std::string s; for (int i = 0; i < 30; ++i) s += "1."; return s + "1"; }();
    // Each case starts from the request that passes and changes only the cells it names, so the
    // expected message points to one rule. The version 3 cases build on each other: a level is
    // needed first, then an authentication mode for "Auth NoPriv", then also a privacy mode for
    // "Auth Priv". Limits come in pairs, such as 1024 bytes accepted and 1025 refused. The time
    // counts only while the timer is ticked, and " y " is ticked because blanks and case are
    // ignored.
    struct Case {
        const char* name;
        std::vector<Change> changes;
        std::string msg;   // "": passes
    } cases[] = {
        {"good", {}, ""},
        {"ip three parts", {{IP_Address, "192.168.1"}}, "!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
        {"ip 256", {{IP_Address, "256.1.1.1"}}, "!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
        {"oid 61", {{OID, oid61}}, ""},
        {"oid 62", {{OID, oid61 + "1"}}, "!! OID string is too much length"},
        {"oid letter", {{OID, "1.3.a"}}, "!! OID string can contains only number and \".\""},
        {"oid blank", {{OID, "1.3 .6"}}, "!! OID string can contains only number and \".\""},
        {"oid empty", {{OID, ""}}, "!! OID string can contains only number and \".\""},
        {"oid dot first", {{OID, ".1.3"}}, "!! OID string cannot start with a \".\""},
        {"oid dot last", {{OID, "1.3."}}, "!! OID string cannot finish with a \".\""},
        {"oid two dots", {{OID, "1..3"}}, "!! OID string cannot contains two or more consecutive \".\""},
        {"oid arc 4294967295", {{OID, "1.4294967295"}}, ""},
        {"oid arc 4294967296", {{OID, "1.4294967296"}}, "!! OID string cannot contains number major of $FFFFFFFF between two \".\""},
        {"timer 100000000", {{On_Timer, "Y"}, {Time, "100000000"}}, ""},
        {"timer 100000001", {{On_Timer, "Y"}, {Time, "100000001"}}, "!! Time must be between 1 and 100000000 ms"},
        {"timer 0", {{On_Timer, "Y"}, {Time, "0"}}, "!! Time must be between 1 and 100000000 ms"},
        {"timer shown ticked as y, time 0", {{On_Timer, " y "}, {Time, "0"}}, "!! Time must be between 1 and 100000000 ms"},
        {"no timer, bad time", {{On_Timer, "N"}, {Time, "abc"}}, ""},
        {"bytes 0", {{Number_Bytes, "0"}}, ""},
        {"bytes 1024", {{Number_Bytes, "1024"}}, ""},
        {"bytes -1", {{Number_Bytes, "-1"}}, "!! Number bytes must be between 0 and 1024"},
        {"bytes 1025", {{Number_Bytes, "1025"}}, "!! Number bytes must be between 0 and 1024"},
        {"bytes text", {{Number_Bytes, "two"}}, "!! Number bytes must be between 0 and 1024"},
        {"no conversion", {{ConvertFrom, " "}}, "!! Conversion not selected"},
        {"v3 no level", {{Version, "3"}}, "!! Security Level must be selected"},
        {"v3 noauth", {{Version, "3"}, {Security_Level, "NoAuth NoPriv"}}, ""},
        {"v3 auth without mode", {{Version, "3"}, {Security_Level, "Auth NoPriv"}}, "!! Auth Mode must be selected"},
        {"v3 auth", {{Version, "3"}, {Security_Level, "Auth NoPriv"}, {Auth_Mode, "SHA"}}, ""},
        {"v3 priv without mode", {{Version, "3"}, {Security_Level, "Auth Priv"}, {Auth_Mode, "MD5"}}, "!! Priv Mode must be selected"},
        {"v3 priv", {{Version, "3"}, {Security_Level, "Auth Priv"}, {Auth_Mode, "MD5"}, {Priv_Mode, "AES"}}, ""},
        {"v2 ignores v3 cells", {{Security_Level, ""}, {User, ""}}, ""},
        {"disabled row not checked", {{Enable, "N"}, {IP_Address, "x"}}, ""},
    };
    for (const auto& c : cases) {
        ed.Show();
        fill_rules(ed.table(), {{1, request()}});
        for (const auto& ch : c.changes) ed.table().set(ch.col, 1, ch.text);
        // The cases store only the part after the row number. A case that passes expects no text
        // at all, so the prefix is left out for it.
        EXPECT_EQ(check(ed), c.msg.empty() ? "" : "Error row 1" + c.msg) << c.name;
    }
}

// The grid's columns as the window shows them: header, width, header hint and drop-down items.
TEST_F(SnmpTest, ManagerColumnsAndTexts) {
    using namespace snmp_manager;
    SNMPManagerEditor ed;
    ed.Set_Lang();
    ed.Show();
    using Items = std::vector<std::string>;
    // An empty items list means that the drop-down list of that column is not compared here. The
    // entries stand in grid order, because the loop below uses the array index as the column
    // number.
    struct Column {
        const char* header;
        int width;
        const char* hint;
        Items items;
    } columns[] = {
        {"N", 40, "", {}},
        {"Enable", 50, "Enable or Disable the Rule for the SNMP Manager", {}},
        {"IP Address", 90, "IP Address of SNMP device where to send the request", {}},
        {"Version", 60, "Select the Version od SNMP in use", {"1", "2", "3"}},
        {"Community Name", 106, "Community Name", {"Kestra", "Morvane"}},
        {"OID", 100, "Object Identifier", {}},
        {"Type", 65, "Type of data of request", {"String", "Int"}},
        {"Mode", 65, "Type of request to be done", {"Get", "Set", "Trap"}},
        {"OnChange", 75, "Enable the Request When a Byte Change Value", {}},
        {"OnCMD", 50, "Enable the Request When Write the Modbus Register Linked", {}},
        {"OnTimer", 65, "Enable the Request on Timer", {}},
        {"Time", 65, "Time in Milliseconds to Wait Between Two Request", {}},
        {"Position", 75, "Insert the Index of Internal Data Array", {}},
        {"Num Bytes", 75, "Number of Byte in the Request SNMP", {}},
        {"Conversion", 95, "Enable the data conversion", {"None", "Float", "Float * 10", "Float * 100"}},
        {"Cancel", 50, "Enable/Disable Cancel Data if no answer from Agent", {}},
        {"User", 70, "User Name of Version 3 Device (Max 15 characters)", {}},
        {"Auth Pass", 70, "Authority Password (Max 15 characters)", {}},
        {"Priv Pass", 70, "Privacy Password (Max 15 characters)", {}},
        {"Security Level", 100, "Select the Security Level", {"NoAuth NoPriv", "Auth NoPriv", "Auth Priv"}},
        {"Auth Mode", 75,
         "Select the Authority Mode (only if Security Level is set to \"Auth No Priv\" or \"Auth Priv\"", {"MD5", "SHA"}},
        {"Priv Mode", 75, "Select the Privacy Mode (only if Security Level is set to \"Auth Priv\"", {"DES", "AES"}},
        {"Mnemonic", 80, "Description of the SNMP Request", {}},
    };
    const CellTable& t = ed.table();
    ASSERT_EQ(t.TotalColumns(), static_cast<int>(std::size(columns)));
    for (int c = 0; c < t.TotalColumns(); ++c) {
        SCOPED_TRACE(c);
        const Column& want = columns[c];
        EXPECT_EQ(t.column(c).header, want.header);
        EXPECT_EQ(t.column(c).width, want.width);
        // The hints list has no entry for the number column, so the hint of column c is at c - 1:
        // the one for Enable, column 1, is at index 0.
        if (c > 0) { EXPECT_EQ(ed.grids[0].hints.at(static_cast<size_t>(c - 1)), want.hint); }
        if (!want.items.empty()) { EXPECT_EQ(*t.items_of(c, 1), want.items); }
    }
    // The positions run from 0 to 1439, so the last item is one less than their number.
    EXPECT_EQ(t.items_of(Position, 1)->size(), 1440u);
    EXPECT_EQ(t.items_of(Position, 1)->back(), "1439");
    // Both password columns are masked on screen, while the user name stays readable.
    EXPECT_TRUE(t.column(Auth_Pass).masked);
    EXPECT_TRUE(t.column(Priv_Pass).masked);
    EXPECT_FALSE(t.column(User).masked);
    EXPECT_EQ(t.RowCount(), 513);
    EXPECT_EQ(ed.texts.caption, "Set SNMP Manager Access");
    EXPECT_EQ(ed.texts.desc, "Set SNMP Manager Access");
    std::vector<std::string> captions, hints;
    // Captions and hints are gathered in the order of the buttons, so swapping two buttons fails
    // the test as surely as changing a text.
    for (const auto& b : ed.texts.buttons) {
        captions.push_back(b.caption);
        hints.push_back(b.hint);
    }
    EXPECT_EQ(captions, (Items{"OK", "Cancel", "Delete Row", "Insert Row", "Copy Row", "Paste Row"}));
    EXPECT_EQ(hints, (Items{"Confirm and Save the current configuration of SNMP Manager Request",
                            "Exit and Discard the current configuration", "Cancel the selected row", "Insert a new row",
                            "Copy all the fields of the selected row", "Paste the fields in the selected row"}));
}

TEST_F(SnmpTest, ManagerPairRuleAndBudget) {
    using namespace snmp_manager;
    SNMPManagerEditor ed;
    ed.Show();
    // Rows 1..4 name requests A B B A: the first pair in the order of its first row is 1 and 4.
    fill_rules(ed.table(), {{1, request("10.0.0.1")}, {2, request("10.0.0.2")}, {1, request("10.0.0.1")}});
    ed.table().set(Version, 4, " 2 ");  // compared trimmed
    EXPECT_EQ(check(ed), "Error in rows 1 and 4!! Same IP Address, Version and OID used");
    // A disabled row takes no part in the comparison, so the pair 1 and 4 is gone and 2 and 3
    // shows up. Giving row 3 another version below then leaves no two enabled rows with the same
    // address, version and OID.
    ed.table().set(Enable, 1, "N");
    EXPECT_EQ(check(ed), "Error in rows 2 and 3!! Same IP Address, Version and OID used");
    ed.table().set(Version, 3, "1");
    EXPECT_EQ(check(ed), "");

    // The budget: 1, plus "1" and its end, plus the community and its end.
    ed.Show();
    fill_rules(ed.table(), {{1, request("10.0.0.1", "1")}});
    // The sum is 1 + 2 for the OID + 47101 for the community, which is 47104 and still passes. One
    // more character makes 47105 and is refused. The message names no row, since the budget
    // belongs to the whole list.
    ed.table().set(Community_String, 1, std::string(47100, 'c'));
    EXPECT_EQ(check(ed), "");
    ed.table().set(Community_String, 1, std::string(47101, 'c'));
    EXPECT_EQ(check(ed), "Error!! Too many charaters used for Community Name / User, OID, AuthPass and PrivPass");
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
    // A version 3 request that fills the cells version 2 leaves empty, so that the file is tested
    // with passwords and modes as well.
    auto v3 = request();
    v3[Version - 1] = "3";
    v3[Security_Level - 1] = "Auth Priv";
    v3[Auth_Pass - 1] = "secret1";
    v3[Priv_Pass - 1] = "secret2";
    v3[Auth_Mode - 1] = "SHA";
    v3[Priv_Mode - 1] = "AES";
    fill_rules(ed.table(), {{1, request()}, {1, v3}});
    // A disabled row is left out of the check but not out of the file: it must be written and come
    // back with its "N".
    ed.table().set(Enable, 1, "N");
    ASSERT_TRUE(ed.OK());
    const std::string xml = read_file(File_SNMP_Manager);
    // With a start position of 0, rfind can match only at the very beginning, so this tests a
    // prefix without searching the rest of the text. The attributes follow the order of the
    // columns, and empty cells are written as empty attributes.
    EXPECT_EQ(xml.rfind("<SNMP_Agent_Access><row Enable=\"N\" IP_Address=\"192.168.1.10\" Version=\"2\" "
                        "Community_String=\"Kestra\" OID=\"1.3.6.1.2.1.1.1.0\" Type=\"Int\" Mode=\"Get\" On_Change=\"N\" "
                        "On_Command=\"N\" On_Timer=\"N\" Time=\"\" Position=\"0\" Number_Bytes=\"2\" ConvertFrom=\"None\" "
                        "Cancel=\"N\" User=\"\" Auth_Pass=\"\" Priv_Pass=\"\" Security_Level=\"\" Auth_Mode=\"\" "
                        "Priv_Mode=\"\" Mnemonic=\"\"/>",
                        0),
              0u)
        << xml;
    EXPECT_NE(xml.find("</SNMP_Agent_Access><!--SW_VERSION = 1.000-->"), std::string::npos);
    // The file carries the passwords of the requests, so only its owner may read and write it.
    EXPECT_EQ(mode_of(File_SNMP_Manager), 0600u);
    ed.Show();
    EXPECT_EQ(ed.table().cell(Auth_Pass, 2), "secret1");
    EXPECT_EQ(ed.table().cell(Enable, 1), "N");
    // An empty address in row 3 shows that exactly the two saved rows came back.
    EXPECT_TRUE(ed.table().cell(IP_Address, 3).empty());

    // Defaults of absent attributes.
    put(File_SNMP_Manager, "<SNMP_Agent_Access><row IP_Address=\"1.2.3.4\"/></SNMP_Agent_Access>");
    ed.Show();
    std::vector<std::string> row;
    // The loop begins at Enable because the row number in column 0 is not an attribute of the
    // file. A row without attributes of its own is enabled, has its tick boxes off and converts
    // nothing; the other cells stay empty, including Version and Type, for which no value is made
    // up.
    for (int c = Enable; c < Count; ++c) row.push_back(ed.table().cell(c, 1));
    EXPECT_EQ(row, (std::vector<std::string>{"Y", "1.2.3.4", "", "", "", "", "", "N", "N", "N", "", "", "", "None", "N",
                                             "", "", "", "", "", "", ""}));

    // A damaged file is kept beside the new one, readable by its owner only like the file.
    put(File_SNMP_Manager, "<SNMP_Agent_Access><row Auth_Pass=\"x\"");
    // The damage is reported once, when the editor opens. Saving afterwards is still possible, and
    // the unreadable text is kept in the .bak file, so the user can recover rows from it by hand.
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
    // The prefix tells the user which of the two grids is meant, since both number their rows from
    // 1 and share most of their rules.
    const std::string R = "!! [SNMP Read] ", W = "!! [SNMP Write] ";
    const std::string allowed = "is not correct (allowed characters are \"a\"..\"z\", \"A\"..\"Z\" and \"0\"..\"9\")";
    const std::string lowerFirst = ". First character must be a letter and must be lowercase";
    const std::string reserved = "Description is a name that the MIB module uses for its own nodes or a reserved word";
    // The grid says which of the two tables receives the changes; the other keeps its good row, so
    // an error can come only from the changed cells. The unit of the length depends on the type: 1
    // to 16 bytes for String and 1 to 64 bits for Int, so 17 fails for one and passes for the
    // other. The time may go up to 1000000000 ms, ten times the limit of the manager.
    struct Case {
        const char* name;
        int grid;
        std::vector<Change> changes;
        std::string msg;   // "": passes
    } cases[] = {
        {"good read", Read, {}, ""},
        {"community blank inside", Read, {{R_Community_Name, "pub lic"}}, R + "Community Name " + allowed},
        {"no type", Read, {{R_Type, " "}}, R + "Type must be selected"},
        {"timer 1", Read, {{R_On_Timer, "Y"}, {R_Time, "1"}}, ""},
        {"timer 1000000000", Read, {{R_On_Timer, "y"}, {R_Time, "1000000000"}}, ""},
        {"timer 0", Read, {{R_On_Timer, "Y"}, {R_Time, "0"}}, R + "Time must be between 1 and 1000000000 ms"},
        {"timer shown ticked as y, time 0", Read, {{R_On_Timer, " y"}, {R_Time, "0"}}, R + "Time must be between 1 and 1000000000 ms"},
        {"timer over", Read, {{R_On_Timer, "Y"}, {R_Time, "1000000001"}}, R + "Time must be between 1 and 1000000000 ms"},
        {"no timer, empty time", Read, {{R_Time, ""}}, ""},
        {"no position", Read, {{R_Position, ""}}, R + "Position must be selected"},
        {"no bit", Read, {{R_Bit, ""}}, R + "Start Bit must be selected"},
        {"string bit 3", Read, {{R_Type, "String"}, {R_Bit, "3"}, {R_NumBits, "4"}}, R + "Start Bit must be 0 if Type is String"},
        {"string 16", Read, {{R_Type, "String"}, {R_NumBits, "16"}}, ""},
        {"string 17", Read, {{R_Type, "String"}, {R_NumBits, "17"}}, R + "Num Bits/Bytes must be between 1 and 16 bytes"},
        {"int 64", Read, {{R_NumBits, "64"}}, ""},
        {"int 65", Read, {{R_NumBits, "65"}}, R + "Num Bits/Bytes must be between 1 and 64 bits"},
        {"desc aB1", Read, {{R_Description, "aB1"}}, ""},
        {"desc 1a", Read, {{R_Description, "1a"}}, R + "Description " + allowed + lowerFirst},
        {"desc Ab", Read, {{R_Description, "Ab"}}, R + "Description " + allowed + lowerFirst},
        {"desc a_b", Read, {{R_Description, "a_b"}}, R + "Description " + allowed + lowerFirst},
        {"desc data", Read, {{R_Description, "data"}}, R + reserved},
        {"desc trapval2", Read, {{R_Description, "trapval2"}}, R + reserved},
        {"desc trapvalue", Read, {{R_Description, "trapvalue"}}, ""},
        {"desc current", Read, {{R_Description, "current"}}, R + reserved},
        {"desc currentValue", Read, {{R_Description, "currentValue"}}, ""},
        {"ip", Read, {{R_IP_Address, "1.2.3"}}, R + "IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
        {"no conversion", Read, {{R_Conversion, ""}}, R + "Conversion must be selected"},
        {"good write", Write, {}, ""},
        {"w community", Write, {{W_Community_Name, "pri-vate"}}, W + "Community Name " + allowed},
        {"w no type", Write, {{W_Type, ""}}, W + "Type must be selected"},
        {"w no position", Write, {{W_Position, ""}}, W + "Position must be selected"},
        {"w no bit", Write, {{W_Bit, ""}}, W + "Start Bit must be selected"},
        {"w string bit", Write, {{W_Type, "String"}, {W_Bit, "1"}}, W + "Start Bit must be 0 if Type is String"},
        {"w int text", Write, {{W_NumBits, "x"}}, W + "Num Bits/Bytes must be between 1 and 64 bits"},
        {"w string 0", Write, {{W_Type, "String"}, {W_NumBits, "0"}}, W + "Num Bits/Bytes must be between 1 and 16 bytes"},
        {"w desc", Write, {{W_Description, "Value"}}, W + "Descrtiption " + allowed + lowerFirst},
        {"w desc bufferoutblk3", Write, {{W_Description, "bufferoutblk3"}}, W + reserved},
        {"w desc optional", Write, {{W_Description, "optional"}}, W + reserved},
        {"w no conversion", Write, {{W_Conversion, ""}}, W + "Conversion must be selected"},
        {"w disabled not checked", Write, {{W_Enable, "N"}, {W_Type, ""}}, ""},
    };
    for (const auto& c : cases) {
        ed.Show();
        // Both grids are filled with descriptions that differ, because a description used in both
        // would fail the check on its own.
        fill_rules(ed.grids[Read].table, {{1, read_row("rvalue")}});
        fill_rules(ed.grids[Write].table, {{1, write_row("wvalue")}});
        for (const auto& ch : c.changes) ed.grids[static_cast<size_t>(c.grid)].table.set(ch.col, 1, ch.text);
        EXPECT_EQ(check(ed), c.msg.empty() ? "" : "Error row 1" + c.msg) << c.name;
    }
}

TEST_F(SnmpTest, AgentDescriptionsUnique) {
    using namespace snmp_trap;
    SNMPTrapEditor ed;
    ed.Show();
    // Two empty descriptions count as equal, although a single empty one is allowed.
    fill_rules(ed.grids[Read].table, {{1, read_row("")}, {1, read_row("")}});
    EXPECT_EQ(check(ed), "Error!! The Descriptions must be all differents");
    // Disabling the second row takes its description out of the comparison.
    ed.grids[Read].table.set(R_Enable, 2, "N");
    EXPECT_EQ(check(ed), "");
    // Read and Write rows share one set of names, as their objects end up in the same module. Case
    // matters: "temp" in both grids collides, and "tEmp" beside "temp" does not.
    fill_rules(ed.grids[Write].table, {{1, write_row("temp")}});
    ed.grids[Read].table.set(R_Description, 1, "temp");
    EXPECT_EQ(check(ed), "Error!! The Descriptions must be all differents");
    ed.grids[Read].table.set(R_Description, 1, "tEmp");
    EXPECT_EQ(check(ed), "");
    // A blank Community Name ends the list: the filled rows below are not checked.
    ed.grids[Read].table.set(R_Community_Name, 1, "  ");
    // Row 2 is enabled again and loses its type, which would be refused if the check got as far as
    // this row.
    ed.grids[Read].table.set(R_Enable, 2, "Y");
    ed.grids[Read].table.set(R_Type, 2, "");
    EXPECT_EQ(check(ed), "");
}

TEST_F(SnmpTest, AgentFileNumberingAndDefaults) {
    using namespace snmp_trap;
    SNMPTrapEditor ed;
    ed.Show();
    fill_rules(ed.grids[Read].table, {{1, read_row("a1")}, {1, read_row("a2")}, {1, read_row("a3")}});
    // The middle row is disabled so that the numbers in column 0 can be told apart from the row
    // positions.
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
    // The empty grid still writes its section. It has to, because the module generator refuses a
    // file in which one of the two sections is absent.
    EXPECT_NE(xml.find("</SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap><!--SW_VERSION = 1.000-->"), std::string::npos)
        << xml;
    ed.Show();
    const CellTable& t = ed.grids[Read].table;
    EXPECT_EQ(t.cell(R_Type, 2), "");
    // Column 0 counts enabled rows only: a1 is 1, the disabled a2 has no number, and a3 in row 3
    // is 2. The module numbers its objects in the same way, so the grid shows the index an object
    // will have there.
    EXPECT_EQ(t.cell(0, 1), "1");
    EXPECT_EQ(t.cell(0, 2), "");
    EXPECT_EQ(t.cell(0, 3), "2");
    EXPECT_EQ(t.cell(0, 4), "3");  // empty rows are enabled, so they are numbered too
    // Insert keeps the old numbers until a check box of column 1 is clicked.
    ed.grids[Read].table.Row = 1;
    ed.Insert_Row(Read);
    EXPECT_EQ(t.cell(0, 2), "");
    // The edit of an Enable cell triggers the recount. Rows 1 and 2 are both enabled after the
    // insertion, so row 2 changes from no number to 2.
    ed.Cell_Edited(Read, R_Enable, 1);
    EXPECT_EQ(t.cell(0, 2), "2");

    // One row relies on the default for Enable and the other sets it to "N". The Write grid counts
    // for itself: its disabled first row has no number and the empty row after it gets 1.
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
    // A Read row has 14 cells and a Write row 9, with different meanings at the same place. A row
    // copied in one grid is therefore no valid source for the other, and the target row must stay
    // empty.
    ed.Paste_Row(Write);
    EXPECT_EQ(ui.last(), "Error!!! Copy a valid row before Paste it");
    EXPECT_EQ(ed.grids[Write].table.cell(W_Community_Name, 1), "");
}

namespace {

// The module's fixed frame with the given object and notification lines in their places.
std::string module_text(const std::vector<std::string>& readObjects, const std::vector<std::string>& writeObjects,
                        const std::vector<std::string>& notifications) {
    // The expected text is compared byte for byte, so the uneven blanks and tabs are part of it.
    // The organization and contact lines come from the constants in the editors' code, and a
    // change there needs no change here.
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
    // The eight blocks take the numbers 1 to 8 below bufferin, which leaves 9 for the node that
    // carries the objects of the Read rows. The output side below is built alike, with read-write
    // access.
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
    // Each line ends in CR LF, including the last one after END.
    for (const auto& l : L) s += l + "\r\n";
    return s;
}

struct MibTest : SnmpTest {
    // The path lies in the test's own folder and does not exist until a module is written, so a
    // first save asks no question about overwriting.
    std::filesystem::path out() const { return dir.path() / "agent.mib"; }
    // Runs the main window's step with the dialog answering out().
    void save() {
        // The answer must be queued before the call, since the file dialog is answered from this
        // list while Save_MIB_File runs.
        ui.files.push_back(out().string());
        Save_MIB_File();
    }
};

}  // namespace

TEST_F(MibTest, ObjectsOfEnabledRows) {
    // Numbers go to enabled rows only: temp is 1, the disabled row is skipped, and name is 2
    // although it has no Enable attribute. A lowercase "y" enables as well, and "int" gives
    // INTEGER. The Write row with an empty description gets the made-up name bufferoutval1. Each
    // enabled Read row also brings a notification with its own number; Write rows bring none.
    put(File_SNMP_Trap,
        "<SNMP_Trap><SNMP_Trap_Read>"
        "<row Enable=\"Y\" Type=\"Int\" Description=\"temp\"/>"
        "<row Enable=\"N\" Type=\"Int\" Description=\"off\"/>"
        "<row Type=\"String\" Description=\"name\"/>"
        "</SNMP_Trap_Read><SNMP_Trap_Write>"
        "<row Enable=\"y\" Type=\"String\" Description=\"\"/>"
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
    // The lists keep one entry per enabled row, even an empty one, so the entry at index i belongs
    // to the object numbered i + 1.
    EXPECT_EQ(MIB_Read_Descriptions, (std::vector<std::string>{"temp", "name"}));
    EXPECT_EQ(MIB_Write_Descriptions, (std::vector<std::string>{"", "setpoint"}));
}

TEST_F(MibTest, FixedFrameWithoutObjects) {
    const std::string frame = module_text({}, {}, {});
    save();  // no SNMP_Trap.xml
    EXPECT_EQ(read_file(out()), frame);
    put(File_SNMP_Trap, "<SNMP_Trap><SNMP_Trap_Read><row Enable=\"N\" Description=\"a\"/></SNMP_Trap_Read>"
                        "<SNMP_Trap_Write><row Enable=\"N\"/></SNMP_Trap_Write></SNMP_Trap>");
    // The first save left the module in place, so the second one asks before replacing it and
    // needs this answer.
    ui.answers.push_back(Answer::Yes);
    save();
    EXPECT_EQ(ui.messages.front().text, "File already exists. Do you want to overwrite?");
    EXPECT_EQ(read_file(out()), frame);
}

TEST_F(MibTest, NoToOverwriteChangesNothing) {
    put(out(), "old");
    // A marker value: it survives only if the answer No stops the work before the rows of the file
    // replace the shared lists.
    MIB_Read_Descriptions = {"kept"};
    put(File_SNMP_Trap, "<SNMP_Trap><SNMP_Trap_Read><row Description=\"a\"/></SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>");
    ui.answers.push_back(Answer::No);
    save();
    EXPECT_EQ(read_file(out()), "old");
    EXPECT_EQ(MIB_Read_Descriptions, std::vector<std::string>{"kept"});
}

TEST_F(MibTest, RefusalsWriteNothing) {
    const std::string pre = "Error!! The MIB file is not written. Section ";
    const std::string missing = " is missing in the SNMP Trap file";
    const std::string badName = ": the Description is not a valid MIB object name (a lowercase letter, then letters and "
                                "digits, at most 64 characters)";
    std::string many = "<SNMP_Trap><SNMP_Trap_Read>";
    // The rows have no Enable attribute and so count as enabled. Their empty descriptions are
    // allowed, which leaves the number of rows, 257 against a limit of 256, as the only reason to
    // refuse.
    for (int i = 0; i < 257; ++i) many += "<row Description=\"\"/>";
    many += "</SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>";
    // The message names the section and, for a fault in a row, its index: the bad name "B" is the
    // second row of its section. A letter and 63 more give the 64 characters that are still
    // allowed. A name used in both sections is reported at its second use, in the Write section.
    struct Case {
        const char* name;
        std::string file;
        std::string message;   // "" when the module is written
    } cases[] = {
        {"missing write section", "<SNMP_Trap><SNMP_Trap_Read/></SNMP_Trap>", pre + "SNMP_Trap_Write" + missing},
        {"bad name", "<SNMP_Trap><SNMP_Trap_Read><row Description=\"a\"/><row Description=\"B\"/></SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>",
         pre + "SNMP_Trap_Read" + ", index 2" + badName},
        {"module name", "<SNMP_Trap><SNMP_Trap_Read/><SNMP_Trap_Write><row Description=\"countin\"/></SNMP_Trap_Write></SNMP_Trap>",
         pre + "SNMP_Trap_Write" + ", index 1" + badName},
        {"reserved word", "<SNMP_Trap><SNMP_Trap_Read><row Description=\"obsolete\"/></SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>",
         pre + "SNMP_Trap_Read" + ", index 1" + badName},
        {"64 characters", "<SNMP_Trap><SNMP_Trap_Read><row Description=\"a" + std::string(63, 'b') + "\"/></SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>",
         ""},
        {"65 characters", "<SNMP_Trap><SNMP_Trap_Read><row Description=\"a" + std::string(64, 'b') + "\"/></SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>",
         pre + "SNMP_Trap_Read" + ", index 1" + badName},
        {"twice across sections", "<SNMP_Trap><SNMP_Trap_Read><row Description=\"v\"/></SNMP_Trap_Read><SNMP_Trap_Write><row Description=\"v\"/></SNMP_Trap_Write></SNMP_Trap>",
         pre + "SNMP_Trap_Write" + ", index 1: the object name is used twice in the MIB module"},
        {"257 enabled", many, pre + "SNMP_Trap_Read" + " holds more than 256 enabled rows"},
    };
    for (const auto& c : cases) {
        put(File_SNMP_Trap, c.file);
        ui.messages.clear();
        // Without this, a module left by the earlier case that succeeds would raise the overwrite
        // question and would also pass for the output of a refused one. Removing a file that is
        // not there is no error.
        std::filesystem::remove(out());
        save();
        EXPECT_EQ(std::filesystem::exists(out()), c.message.empty()) << c.name;
        // The count must hold before the text is looked at, so this one ends the test when it
        // fails.
        ASSERT_EQ(ui.messages.size(), c.message.empty() ? 0u : 1u) << c.name;
        EXPECT_EQ(ui.last(), c.message) << c.name;
    }
    put(File_SNMP_Trap, "<SNMP_Trap><SNMP_Trap_Read>");  // not well-formed
    ui.messages.clear();
    save();
    EXPECT_FALSE(std::filesystem::exists(out()));
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(SnmpTest, HeadlessDriverReachesTheEditorsAndTheModule) {
    // The row has a community, so the list does not end there, but it has no type. The editor's
    // check must stop at exactly that cell.
    put(File_SNMP_Trap, "<SNMP_Trap><SNMP_Trap_Read><row Community_Name=\"public\" Type=\"\"/></SNMP_Trap_Read>"
                        "<SNMP_Trap_Write/></SNMP_Trap>");
    const std::string conf = Conf_Dir.string();
    HeadlessResult r = run_headless({"check", "TFSNMP_Trap_Access", conf});
    // A refused check is a normal result and exits with 0; the refusal is told by the last line of
    // the output.
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.lines, (std::vector<std::string>{"message: Error row 1!! [SNMP Read] Type must be selected", "refused"}));
    r = run_headless({"check", "TFSNMPManagerAccess", conf});
    // There is no manager file yet. An empty grid passes the check, and saving it creates the
    // file.
    EXPECT_EQ(r.lines, std::vector<std::string>{"saved"});
    EXPECT_TRUE(std::filesystem::exists(File_SNMP_Manager));
    const std::string out = (dir.path() / "m.mib").string();
    // The module is written from the same row that the editor's check refused, so an empty type
    // does not stop the generator.
    r = run_headless({"generate", "mib", conf, out});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.lines, std::vector<std::string>{out});
    put(File_SNMP_Trap, "<SNMP_Trap><SNMP_Trap_Read/></SNMP_Trap>");
    // A new output name keeps the module written above out of the way. Here a refusal ends with
    // exit code 1, unlike in the check command, and the message is the one the main window would
    // show.
    r = run_headless({"generate", "mib", conf, (dir.path() / "n.mib").string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.lines, std::vector<std::string>{"message: Error!! The MIB file is not written. Section SNMP_Trap_Write is missing in the SNMP Trap file"});
}
