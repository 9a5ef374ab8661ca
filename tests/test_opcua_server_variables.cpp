// The variables of the device's own OPC UA server: the length rule of the types, the position
// check and the file OPC_UA_Server.xml.
#include "editors/network/UOPC_UA_Server_Access.h"
#include "support/EditorFixture.h"

using namespace tvk;
using namespace tvk::test;

namespace {

// The base SetUp runs first because Show loads the table from the fixture's folder. With no file
// there yet, each test starts from an empty table.
struct OpcUaServerVarsTest : EditorFixture {
    OPC_UA_Server_Access ed;
    using C = OPC_UA_Server_Access;
    void SetUp() override {
        EditorFixture::SetUp();
        ed.Show();
    }
    // Fills a row as an edit would: VarSetLength derives the Length from the type. A test that
    // wants another length has to set it after this call.
    void row(int r, const std::string& type, const std::string& pos, bool enable = true) {
        ed.ASG().set(C::Col_Type, r, type);
        ed.VarSetLength(type, C::Col_Type, r);
        ed.ASG().set(C::Col_Position, r, pos);
        ed.ASG().at(C::Col_Enable, r).checked = enable;
    }
};

}  // namespace

TEST_F(OpcUaServerVarsTest, LengthRuleOfTheTypes) {
    // Type names are matched with their case: "double" is unknown, so Length keeps its text and
    // stays editable. An empty ReadWrite becomes "Read/Write" in each case, while "Read Only" is
    // kept.
    struct Case {
        const char* type;
        const char* rw;
        const char* length;
        bool readOnly;
        const char* rwAfter;
    } cases[] = {
        {"Boolean", "", "1", true, "Read/Write"},   {"Signed Byte", "", "1", true, "Read/Write"},
        {"UInt16", "", "2", true, "Read/Write"},    {"Float", "", "4", true, "Read/Write"},
        {"Double", "Read Only", "8", true, "Read Only"}, {"String", "", "10", false, "Read/Write"},
        {"ByteString", "", "10", false, "Read/Write"}, {"double", "", "keep", false, "Read/Write"},
    };
    for (const auto& c : cases) {
        CellTable& t = ed.ASG();
        // The cell is reset for each case, since the one before may have left it read-only with a
        // length of its own.
        t.set(C::Col_Length, 1, "keep");
        t.at(C::Col_Length, 1).readOnly = false;
        t.set(C::Col_RW, 1, c.rw);
        t.set(C::Col_Type, 1, c.type);
        ed.Cell_Edited(0, C::Col_Type, 1);
        EXPECT_EQ(t.cell(C::Col_Length, 1), c.length) << c.type;
        EXPECT_EQ(t.at(C::Col_Length, 1).readOnly, c.readOnly) << c.type;
        EXPECT_EQ(t.cell(C::Col_RW, 1), c.rwAfter) << c.type;
    }
    // A pasted String row keeps its own length and an editable Length cell.
    row(2, "String", "0");
    // 32 differs from the String default of 10, so it shows whether pasting derives the length
    // anew. Copy_Row and Paste_Row act on the row set in Row.
    ed.ASG().set(C::Col_Length, 2, "32");
    ed.ASG().Row = 2;
    ed.Copy_Row(0);
    ed.ASG().Row = 3;
    ed.Paste_Row(0);
    EXPECT_EQ(ed.ASG().cell(C::Col_Length, 3), "32");
    EXPECT_FALSE(ed.ASG().at(C::Col_Length, 3).readOnly);
}

TEST_F(OpcUaServerVarsTest, PositionCheck) {
    // The check compares the start position alone, so 1999 passes for a Double. Rows that are not
    // enabled are passed over, and empty rows above do not end the search: an error in row 3 is
    // found with rows 1 and 2 unused.
    struct Case {
        const char* name;
        std::string pos;
        bool enable;
        int at;
        const char* message;
    } cases[] = {
        {"2000", "2000", true, 1, "Error row 1!! Position Must be Between 0 and 1999"},
        {"1999 with a Double", "1999", true, 1, ""},
        {"not a number", "x", true, 1, "Error row 1!! Position Must be Between 0 and 1999"},
        {"disabled 5000", "5000", false, 1, ""},
        {"below a row not in use", "2000", true, 3, "Error row 3!! Position Must be Between 0 and 1999"},
    };
    for (const auto& c : cases) {
        // Nothing has been saved, so Show empties the table and removes the row of the case
        // before.
        ed.Show();
        row(c.at, "Double", c.pos, c.enable);
        ui.messages.clear();
        // The expected return value follows from the message: an empty one means that the check
        // returns true.
        EXPECT_EQ(ed.Controllo_dati(), std::string(c.message).empty()) << c.name;
        if (*c.message) {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].text, c.message);
        }
    }
    // The answer is queued before the call because Delete_Row asks first; No leaves the row in
    // place.
    ui.answers = {Answer::No};
    ed.ASG().Row = 4;
    ed.Delete_Row(0);
    EXPECT_EQ(ui.messages.back().text, "Are you sure to delete the Row number 4");
}

TEST_F(OpcUaServerVarsTest, FileRoundTripAndEnableValues) {
    row(1, "String", "0");
    ed.ASG().set(C::Col_Length, 1, "32");
    ed.ASG().set(C::Col_Name, 1, "Name \"1\"");
    row(2, "Int32", "40", false);
    // Row 3 stays empty, and saving ends at the first row without a type, so this Byte is missing
    // from the expected file.
    row(4, "Byte", "9");
    ASSERT_TRUE(ed.OK());
    EXPECT_EQ(read_file(File_OPC_UA_Server),
              "<OPC_UA_Server><OPC_UA_Server_Variables>"
              "<row Enable=\"Y\" Type=\"String\" Position=\"0\" Length=\"32\" Name=\"Name &quot;1&quot;\" ReadWrite=\"Read/Write\" Mnemonic=\"\"/>"
              "<row Enable=\"N\" Type=\"Int32\" Position=\"40\" Length=\"4\" Name=\"\" ReadWrite=\"Read/Write\" Mnemonic=\"\"/>"
              "</OPC_UA_Server_Variables></OPC_UA_Server><!--SW_VERSION = 1.000-->");

    // Enable counts as set for "Y", "1" and when absent; "N" clears it. A Length in the file wins
    // over the type's, so the Double keeps 4 although its cell is read-only, and the element named
    // x is loaded like a row.
    dir.write("OPC_UA_Server.xml",
              "<OPC_UA_Server><OPC_UA_Server_Variables>"
              "<row Enable=\"Y\" Type=\"Double\" Length=\"4\"/><row Enable=\"1\" Type=\"double\" Length=\"7\"/>"
              "<row Type=\"String\"/><x Enable=\"N\" Type=\"Byte\"/>"
              "</OPC_UA_Server_Variables></OPC_UA_Server>");
    ed.Show();
    const CellTable& t = ed.ASG();
    EXPECT_TRUE(t.at(C::Col_Enable, 1).checked);
    EXPECT_TRUE(t.at(C::Col_Enable, 2).checked);
    EXPECT_TRUE(t.at(C::Col_Enable, 3).checked);
    EXPECT_FALSE(t.at(C::Col_Enable, 4).checked);
    EXPECT_EQ(t.cell(C::Col_Length, 1), "4");
    EXPECT_TRUE(t.at(C::Col_Length, 1).readOnly);
    EXPECT_EQ(t.cell(C::Col_Length, 2), "7");
    EXPECT_EQ(t.cell(C::Col_Length, 3), "10") << "a row without a Length keeps its type's";
    EXPECT_FALSE(t.at(C::Col_Length, 3).readOnly);
    EXPECT_EQ(t.cell(C::Col_Type, 5), "");

    std::string many = "<OPC_UA_Server><OPC_UA_Server_Variables>";
    // The table has 250 rows, so 251 are one too many: the first 250 load and a single message
    // reports the rest.
    for (int i = 0; i < 251; ++i) many += "<row Type=\"Byte\" Position=\"1\"/>";
    dir.write("OPC_UA_Server.xml", many + "</OPC_UA_Server_Variables></OPC_UA_Server>");
    ui.messages.clear();
    ed.Show();
    EXPECT_EQ(ui.messages.size(), 1u) << "a file beyond the table loads incomplete";
    EXPECT_EQ(ed.ASG().cell(C::Col_Type, 250), "Byte");
    ASSERT_TRUE(ed.OK());
    // Saving after an incomplete load writes fewer rows than the file held, so the earlier file
    // has to survive as a .bak copy.
    EXPECT_TRUE(std::filesystem::exists(dir / "OPC_UA_Server.xml.bak"));
}
