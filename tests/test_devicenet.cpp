// The DeviceNet slave list and the placement of the slaves' bytes in the exchange array.
#include "editors/can/UDNet.h"
#include "editors/can/UDefOffset.h"
#include "platform/AtomicFile.h"
#include "support/EditorFixture.h"

using namespace tvk;
using namespace tvk::test;

namespace {

// The helpers write the two files that the offsets window joins: the slave list, which sets how
// many bytes each slave has, and the offsets, which say where those bytes go. They write any text
// they are given, so tests can also produce counts and positions that the editors refuse.
struct DeviceNetTest : EditorFixture {
    // A slave list file with (ID, NB_IN, NB_OUT) per slave.
    void write_slaves(const std::vector<std::vector<std::string>>& slaves) {
        // Each mnemonic is built from the ID, such as "m5", so a test can tell which slave a grid
        // row shows.
        std::string xml = "<DNET_Net>";
        for (const auto& s : slaves)
            xml += "<row ID=\"" + s[0] + "\" NB_IN=\"" + s[1] + "\" NB_OUT=\"" + s[2] + "\" Mnemonic=\"m" + s[0] + "\"/>";
        dir.write("DNETM_Net.xml", xml + "</DNET_Net><!--SW_VERSION = 1.000-->");
    }
    // An offsets node with the given input and output positions.
    static std::string node(const std::vector<std::string>& in, const std::vector<std::string>& out) {
        // The mnemonic is derived from the position, such as "d6" for 6, so a test can see that
        // both texts of a row stay together.
        auto rows = [](const std::vector<std::string>& pos) {
            std::string s;
            for (const auto& p : pos) s += "<row Offset=\"" + p + "\" Mnemonic=\"d" + p + "\"/>";
            return s;
        };
        return "<Nodo_DNET><ByteIN>" + rows(in) + "</ByteIN><ByteOUT>" + rows(out) + "</ByteOUT></Nodo_DNET>";
    }
    // A node carries no slave ID. Its place in the file alone decides which slave it belongs to.
    void write_offsets(const std::string& nodes) {
        dir.write("DNETM_DefOff.xml", "<Define_Offset>" + nodes + "</Define_Offset><!--SW_VERSION = 1.000-->");
    }
};

}  // namespace

TEST_F(DeviceNetTest, SlaveListFirstMessages) {
    DNetEditor ed;
    // Each block of rows starts with a repeat count, so {63, ...} followed by {1, ...} puts the
    // bad row at 64. An empty expected text means that the list is accepted. The byte counts have
    // two limits with different messages: 65536 is outside the number range, while 1441 is a valid
    // number but more than the array has room for.
    struct Case {
        const char* name;
        std::vector<RuleBlock> rows;
        std::string expect;
    } cases[] = {
        {"id 63", {{1, {"63", "0", "1440", "x"}}}, ""},
        // more bytes than the exchange array can place
        {"bytes in 1441", {{1, {"1", "1441", "1", ""}}},
         "Error in row 1!! Number Byte IN must be at most 1440, the bytes the exchange array can place"},
        {"bytes out 65535", {{1, {"1", "1", "65535", ""}}},
         "Error in row 1!! Number Byte OUT must be at most 1440, the bytes the exchange array can place"},
        {"id $3F with a leading blank", {{1, {" $3F", "1", "1", ""}}}, ""},
        {"id 64", {{1, {"64", "1", "1", ""}}}, "Error in row 1!! ID must be 0 or 63"},
        {"id -1", {{1, {"-1", "1", "1", ""}}}, "Error in row 1!! ID must be 0 or 63"},
        {"id with a letter", {{1, {"6a", "1", "1", ""}}}, "Error in row 1!! ID must be 0 or 63"},
        {"id with a trailing blank", {{1, {"6 ", "1", "1", ""}}}, "Error in row 1!! ID must be 0 or 63"},
        {"id of blanks is no end", {{1, {"  ", "1", "1", ""}}}, "Error in row 1!! ID must be 0 or 63"},
        {"bytes in 65536", {{1, {"1", "65536", "1", ""}}}, "Error in row 1!! Number Byte IN must be 0 or 65535"},
        {"bytes out 65536", {{1, {"1", "1", "65536", ""}}}, "Error in row 1!! Number Byte OUT must be 0 or 65535"},
        {"same id twice", {{2, {"5", "1", "1", ""}}}, ""},
        {"bad row 64", {{63, {"1", "1", "1", ""}}, {1, {"1", "", "1", ""}}}, "Error in row 64!! Number Byte IN must be 0 or 65535"},
        {"empty id ends the list", {{2, {"1", "1", "1", ""}}, {1, {"", "", "", ""}}, {1, {"99", "", "", ""}}}, ""},
    };
    for (const auto& c : cases) {
        ed.Show();
        fill_rules(ed.table(), c.rows);
        // The messages of the previous case must go, or an accepted list would be compared with an
        // old error.
        ui.messages.clear();
        const bool ok = ed.Controllo_dati();
        EXPECT_EQ(ok, c.expect.empty()) << c.name;
        EXPECT_EQ(ui.last(), c.expect) << c.name;
    }
}

TEST_F(DeviceNetTest, SlaveListSavesTextsUnchangedAndNeedsEveryAttribute) {
    DNetEditor ed;
    ed.Show();
    // The second row has an empty ID and ends the list, so its mnemonic "lost" must not reach the
    // file. The first ID keeps its leading blank and its $ notation.
    fill_rules(ed.table(), {{1, {" $3F", "2", "0", "Ventil é"}}, {1, {"", "1", "1", "lost"}}});
    ASSERT_TRUE(ed.OK());
    EXPECT_EQ(read_file(dir / "DNETM_Net.xml"),
              "<DNET_Net><row ID=\" $3F\" NB_IN=\"2\" NB_OUT=\"0\" Mnemonic=\"Ventil é\"/></DNET_Net>"
              "<!--SW_VERSION = 1.000-->");
    // The second row has an ID but no byte counts, so loading stops in the middle of that row.
    dir.write("DNETM_Net.xml", "<DNET_Net><row ID=\"1\" NB_IN=\"1\" NB_OUT=\"1\" Mnemonic=\"\"/><row ID=\"2\"/></DNET_Net>");
    ed.Show();
    ASSERT_EQ(ui.errors().size(), 1u);
    EXPECT_NE(ui.last().find("NB_IN"), std::string::npos);
    EXPECT_EQ(ed.table().cell(1, 1), "1");  // the rows read before it stay
    // Cells are addressed by column, then row. The ID of the incomplete row was already stored
    // when the missing attribute was found.
    EXPECT_EQ(ed.table().cell(1, 2), "2");
}

TEST_F(DeviceNetTest, SwitchingSlavesKeepsEachSlavesBytes) {
    write_slaves({{"3", "2", "1"}, {"5", "0", "3"}});
    DefOffsetEditor ed;
    ed.Show();
    ASSERT_EQ(ed.List_Slaves_DN.size(), 2u);
    // The row count includes the header, so two slaves give 3.
    EXPECT_EQ(ed.ACG_DN_Slaves().RowCount(), 3);
    EXPECT_EQ(ed.ACG_DN_Slaves().cell(3, 2), "m5");
    EXPECT_EQ(ed.Slave_Before_Select, 0);
    ASSERT_EQ(ed.ACG_ByteIN().RowCount(), 3);
    // Column 0 numbers the bytes from 0, which makes grid row 2 byte 1. Column 1 holds the
    // position or "None", and column 2 the mnemonic.
    EXPECT_EQ(ed.ACG_ByteIN().cell(0, 2), "1");
    EXPECT_EQ(ed.ACG_ByteIN().cell(1, 2), "None");
    ed.ACG_ByteIN().set(1, 1, "10");
    ed.ACG_ByteIN().set(2, 1, "speed");
    ed.ACG_ByteOUT().set(1, 1, "100");

    // The click has to store the grids of slave 3 before it fills them for slave 5. Otherwise the
    // three edits above would be lost.
    ed.ACG_DN_SlavesClick(2);
    EXPECT_EQ(ed.ACG_ByteIN().RowCount(), 1);   // no input byte: header row only
    ASSERT_EQ(ed.ACG_ByteOUT().RowCount(), 4);
    EXPECT_EQ(ed.ACG_ByteOUT().cell(1, 1), "None");
    ed.ACG_ByteOUT().set(1, 3, "7");

    // Going back stores slave 5's position 7 in turn, which the saved file below confirms.
    ed.ACG_DN_SlavesClick(1);
    EXPECT_EQ(ed.ACG_ByteIN().cell(1, 1), "10");
    EXPECT_EQ(ed.ACG_ByteIN().cell(2, 1), "speed");
    EXPECT_EQ(ed.ACG_ByteOUT().cell(1, 1), "100");
    ed.ACG_ByteOUT().set(2, 1, "valve");  // edits of the shown slave are stored by OK

    ASSERT_TRUE(ed.OK());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(read_file(dir / "DNETM_DefOff.xml"),
              "<Define_Offset>"
              "<Nodo_DNET><ByteIN><row Offset=\"10\" Mnemonic=\"speed\"/><row Offset=\"None\" Mnemonic=\"\"/></ByteIN>"
              "<ByteOUT><row Offset=\"100\" Mnemonic=\"valve\"/></ByteOUT></Nodo_DNET>"
              "<Nodo_DNET><ByteIN/><ByteOUT><row Offset=\"None\" Mnemonic=\"\"/><row Offset=\"None\" Mnemonic=\"\"/>"
              "<row Offset=\"7\" Mnemonic=\"\"/></ByteOUT></Nodo_DNET>"
              "</Define_Offset><!--SW_VERSION = 1.000-->");

    ed.Show();  // everything comes back from the two files
    ed.ACG_DN_SlavesClick(2);
    EXPECT_EQ(ed.ACG_ByteOUT().cell(1, 3), "7");
}

TEST_F(DeviceNetTest, OutputCollisionIsReportedInputsMayShare) {
    write_slaves({{"3", "2", "1"}, {"5", "1", "3"}});
    // Slave 3 puts both its inputs on position 20 and slave 5 uses 20 as well, which is allowed.
    // Output position 100 is taken by byte 0 of slave 3 and again by byte 2 of slave 5, which is
    // not.
    write_offsets(node({"20", "20"}, {"100"}) + node({"20"}, {"None", "101", "100"}));
    DefOffsetEditor ed;
    ed.Show();
    EXPECT_FALSE(ed.OK());
    EXPECT_EQ(ui.last(),
              "Error in ByteOUT! The same byte of IO-Link Slave is used in two bytes DeviceNet.\n\r"
              "( First ID = 3 Byte = 0, Second ID = 5 Byte = 2)");
    // The table is indexed by array position and keeps the first owner: 100 still names slave 3
    // after the collision, and 101 names byte 1 of slave 5.
    EXPECT_EQ(ed.Check_Byte_Offset[100].ID, 3);
    EXPECT_EQ(ed.Check_Byte_Offset[101].Byte, 1);
    // Moving slave 5's byte 2 elsewhere: the shared input position 20 passes.
    ed.ACG_DN_SlavesClick(2);
    ed.ACG_ByteOUT().set(1, 3, "102");
    // Clears the collision message, so that the empty list below speaks for the second check
    // alone.
    ui.messages.clear();
    EXPECT_TRUE(ed.OK());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DeviceNetTest, OffsetNodesAreMatchedByPosition) {
    write_slaves({{"1", "1", "4"}, {"2", "1", "1"}, {"3", "1", "1"}});
    // One node: slaves 2 and 3 start with "None"; slave 1's list grew from 2 to 4 output bytes.
    write_offsets(node({"5"}, {"6", "7"}));
    DefOffsetEditor ed;
    ed.Show();
    // A reference, not a copy, so the checks after the second Show() see the newly loaded list.
    const auto& s = ed.List_Slaves_DN;
    // The stored rows fill the first two bytes, and the bytes added since then start as "None"
    // with an empty mnemonic.
    EXPECT_EQ(s[0].SL_ByteOUT, (std::vector<std::string>{"6", "7", "None", "None"}));
    EXPECT_EQ(s[0].SL_ByteOUT_M, (std::vector<std::string>{"d6", "d7", "", ""}));
    EXPECT_EQ(s[1].SL_ByteIN, std::vector<std::string>{"None"});
    EXPECT_EQ(s[2].SL_ByteOUT, std::vector<std::string>{"None"});

    // Five nodes with extra rows: nodes 4 and 5 and rows beyond the byte counts are ignored and
    // gone after the next save.
    write_offsets(node({"1", "2", "3"}, {"4", "5", "6", "7", "8"}) + node({"9"}, {"10"}) + node({"11"}, {"12"}) +
                  node({"13"}, {"14"}) + node({"15"}, {"16"}));
    ed.Show();
    EXPECT_EQ(s[0].SL_ByteIN, std::vector<std::string>{"1"});
    // The third node belongs to the third slave, which has one output byte and takes 12 from it.
    EXPECT_EQ(s[2].SL_ByteOUT, std::vector<std::string>{"12"});
    ASSERT_TRUE(ed.OK());
    const std::string saved = read_file(dir / "DNETM_DefOff.xml");
    // The searched text includes the quotes, so it matches a whole attribute value and not a part
    // of a mnemonic such as "d13".
    EXPECT_EQ(saved.find("\"13\""), std::string::npos);
    EXPECT_EQ(saved.find("\"8\""), std::string::npos);
    EXPECT_NE(saved.find("\"12\""), std::string::npos);
}

TEST_F(DeviceNetTest, AbsurdCountsAndPositionsFromFilesAreBounded) {
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> slaves;
        // The load stops at the first bad slave and does not add it, but those before it stay. In
        // the first case slave 1 is kept and slave 2 with 4000000 bytes is not.
        size_t loaded;       // slaves taken before the load stopped
        const char* reason;  // part of the error text; empty: no error
    } cases[] = {
        {"input count beyond 16 bits", {{"1", "1", "1"}, {"2", "4000000", "1"}}, 1, "outside 0..1440"},
        {"negative input count", {{"1", "-1", "1"}}, 0, "outside 0..1440"},
        {"more output bytes than can be placed", {{"1", "1", "65535"}}, 0, "outside 0..1440"},
        {"count beyond 32 bits", {{"1", "1", "99999999999"}}, 0, "not a whole number"},
        {"id beyond one byte", {{"300", "1", "1"}}, 0, "outside 0..255"},
        {"id that is no number", {{"3 ", "1", "1"}}, 0, "not a whole number"},
    };
    for (const auto& c : cases) {
        write_slaves(c.slaves);
        ui.messages.clear();
        DefOffsetEditor ed;
        ed.Show();
        EXPECT_EQ(ed.List_Slaves_DN.size(), c.loaded) << c.name;
        EXPECT_EQ(ed.ACG_DN_Slaves().RowCount(), static_cast<int>(c.loaded) + 1) << c.name;
        // A bad count gives one message for the whole load, not one for each byte or slave.
        ASSERT_EQ(ui.errors().size(), 1u) << c.name;
        EXPECT_NE(ui.last().find(c.reason), std::string::npos) << c.name << ": " << ui.last();
        ed.ACG_DN_SlavesClick(2);  // a row without a slave does nothing
    }

    // More slaves than the list holds: the first 64 are taken.
    write_slaves(std::vector<std::vector<std::string>>(100, {"1", "1", "0"}));
    DefOffsetEditor ed;
    ed.Show();
    EXPECT_EQ(ed.List_Slaves_DN.size(), 64u);

    // Positions outside the array, from a hand-edited file, are refused by the check.
    write_slaves({{"4", "1", "1"}});
    // 1440 is the first position past the end, since the array runs from 0 to 1439. The input
    // position 5 is valid, so the message must be about the output.
    write_offsets(node({"5"}, {"1440"}));
    ui.messages.clear();
    ed.Show();
    EXPECT_FALSE(ed.OK());
    EXPECT_EQ(ui.last(), "Error in ByteOUT! The position in the array must be None or between 0 and 1439\n\r( ID = 4 Byte = 0)");
    // Both positions are outside the array here. The message names ByteIN, so a slave's inputs are
    // checked before its outputs.
    write_offsets(node({"99999"}, {"-3"}));
    ed.Show();
    EXPECT_FALSE(ed.OK());
    EXPECT_EQ(ui.last(), "Error in ByteIN! The position in the array must be None or between 0 and 1439\n\r( ID = 4 Byte = 0)");
}

// The longest list the slave list accepts: what the offsets window writes, it reads back.
TEST_F(DeviceNetTest, FullListSavesAndReadsBack) {
    DNetEditor list;
    list.Show();
    // Every row has the same ID, which the list accepts, so 64 equal rows are enough to reach the
    // largest size.
    fill_rules(list.table(), {{DNet_Max_Slaves, {"1", "1440", "1440", "m"}}});
    ASSERT_TRUE(list.OK()) << ui.last();
    DefOffsetEditor ed;
    ed.Show();
    ASSERT_EQ(ed.List_Slaves_DN.size(), 64u);
    for (size_t i = 0; i < ed.List_Slaves_DN.size(); ++i) {
        TSlave_DN& s = ed.List_Slaves_DN[i];
        for (size_t k = 0; k < 1440; ++k) {
            // Input positions may be shared, so every slave can use all 1440 of them. The shift by
            // i gives each slave a different order, and a mix-up between slaves would show.
            s.SL_ByteIN[k] = std::to_string((k + i) % 1440);
            s.SL_ByteIN_M[k] = "in " + std::to_string(k);
            // Output positions must be unique across all slaves, and one slave with 1440 bytes
            // uses them all up. Only the last slave gets them; the others keep "None".
            if (i == 63) s.SL_ByteOUT[k] = std::to_string(1439 - k);   // each output position once
        }
    }
    ed.Update_Slave_DN();
    ASSERT_TRUE(ed.OK()) << ui.last();
    // A list at the accepted maximum must not produce a file larger than the limit for input
    // files.
    EXPECT_LT(std::filesystem::file_size(dir / "DNETM_DefOff.xml"), Max_Input_File_Size);
    // A second editor starts without the first one's data, so what it shows can only come from the
    // files.
    DefOffsetEditor again;
    again.Show();
    EXPECT_TRUE(ui.errors().empty()) << ui.last();
    ASSERT_EQ(again.List_Slaves_DN.size(), 64u);
    for (size_t i = 0; i < 64; ++i) {
        EXPECT_EQ(again.List_Slaves_DN[i].SL_ByteIN, ed.List_Slaves_DN[i].SL_ByteIN) << i;
        EXPECT_EQ(again.List_Slaves_DN[i].SL_ByteIN_M, ed.List_Slaves_DN[i].SL_ByteIN_M) << i;
        EXPECT_EQ(again.List_Slaves_DN[i].SL_ByteOUT, ed.List_Slaves_DN[i].SL_ByteOUT) << i;
    }
    // Byte 0 of the last slave got 1439 - 0, which proves that real positions were compared and
    // not two lists of "None".
    EXPECT_EQ(again.List_Slaves_DN[63].SL_ByteOUT[0], "1439");
}

TEST_F(DeviceNetTest, MissingFilesAndMissingSections) {
    DefOffsetEditor ed;
    // Neither file exists yet, which is no error: there is no slave, the selection is -1 and the
    // grid has only its header.
    ed.Show();
    EXPECT_TRUE(ed.List_Slaves_DN.empty());
    EXPECT_EQ(ed.Slave_Before_Select, -1);
    EXPECT_EQ(ed.ACG_ByteOUT().RowCount(), 1);
    ASSERT_TRUE(ed.OK());
    // Saving an empty list still writes the root element and the version comment.
    EXPECT_EQ(read_file(dir / "DNETM_DefOff.xml"), "<Define_Offset/><!--SW_VERSION = 1.000-->");

    write_slaves({{"1", "1", "1"}});
    // The node has its input section but no output section, so loading fails after the input
    // position 3 has been read.
    write_offsets("<Nodo_DNET><ByteIN><row Offset=\"3\" Mnemonic=\"\"/></ByteIN></Nodo_DNET>");
    ed.Show();
    ASSERT_EQ(ui.errors().size(), 1u);
    EXPECT_NE(ui.last().find("ByteOUT"), std::string::npos);
    EXPECT_EQ(ed.ACG_ByteIN().cell(1, 1), "3");  // what was read before stays
    // Saving over the damaged file keeps it beside the new one.
    ASSERT_TRUE(ed.OK());
    EXPECT_TRUE(std::filesystem::exists(dir / "DNETM_DefOff.xml.bak"));
}
