/*
 * Exercises the three CANopen access editors (PDO, SDO client and SDO server), each of which holds
 * two grids that are checked and saved together. The tests follow one path: Show() loads the file
 * into the grids, fill() overwrites cells, Controllo_dati() or OK() validates, and OK() writes the
 * file that is then compared as text. Error boxes and answers go through the fake ui of the
 * fixture, so messages must be cleared between cases and answers queued before the call that asks.
 * Rows end at the first blank key in column 1, both for the check and for saving.
 */
#include "editors/can/USet_PDO_Access.h"
#include "editors/can/USet_SDO_Client_Access.h"
#include "editors/can/USet_SDO_Server_Access.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"
#include "support/FakeUi.h"
#include "support/TempDir.h"

#include "support/EditorFixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace tvk;
using namespace tvk::test;

namespace {

using Row = std::vector<std::string>;  // cells of columns 1, 2, ...

struct CANopenEditorTest : EditorFixture {};

// Copies 0-based vectors into the 1-based grid, leaving column 0 with the row numbers alone. A
// short row sets only the cells it lists, so {"  "} touches nothing but the key.
void fill(CellTable& t, const std::vector<Row>& rows) {
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) t.set(static_cast<int>(c) + 1, static_cast<int>(r) + 1, rows[r][c]);
}

enum class Kind { PDO, Client, Server };

// Returns the editor through its common base, so one loop can run cases of all three kinds. The
// return after the switch is reached only by a value outside the enum.
std::unique_ptr<CANopenAccessEditor> make(Kind k) {
    switch (k) {
    case Kind::PDO: return std::make_unique<Set_PDO_Access>();
    case Kind::Client: return std::make_unique<Set_SDO_Client_Access>();
    case Kind::Server: return std::make_unique<Set_SDO_Server_Access>();
    }
    return nullptr;
}

// A valid PDO row with dimension 2 (COB-ID, Dimension, B1 .. B8, time).
Row pdo_row(std::string cob = "0x181", std::string dim = "2", std::string b1 = "0", std::string time = "100") {
    // Both PDO grids have the same first eleven columns, so this row fits either of them; column
    // 11 is the time-out in the receive grid and the send time in the transmit grid. B3 to B8 stay
    // empty, which is valid only up to dimension 2.
    return {cob, dim, b1, "1", "", "", "", "", "", "", time};
}
Row client_read(std::string id = "1", std::string index = "0x1000", std::string nbyte = "2", std::string poll = "10",
                std::string b1 = "0") {
    // Sub-index and second address are fixed to valid values. The addresses begin at column 6, as
    // the read grid has no On Change column.
    return {id, index, "0", nbyte, poll, b1, "1", "", ""};
}
// Uses the upper limits of device, index and sub-index with 4 data bytes, so all four addresses
// are needed. On Change takes column 6 and moves the addresses to columns 7 to 10.
Row client_write(std::string poll = "0", std::string b4 = "3") {
    return {"127", "65535", "255", "4", poll, "Y", "0", "1", "2", b4};
}
// Server rows have neither a device nor a poll time, so the index is the key in column 1 and the
// addresses begin at column 4.
Row server_row(std::string index = "0x2000", std::string sub = "1", std::string nbyte = "2", std::string b2 = "1") {
    return {index, sub, nbyte, "0", b2, "", ""};
}

// The message is the complete list of errors expected, not merely the first of several; an empty
// one also means the check must succeed.
struct BadRows {
    const char* what;
    Kind kind;
    std::vector<Row> first, second;   // rows of the first and the second grid
    std::string message;              // the first error shown, "" when the rows are valid
};

}  // namespace

TEST_F(CANopenEditorTest, EachTableGivesItsFirstMessage) {
    // Highest byte address accepted, one below the 1500 bytes of PROFINET_NByte_OUT, because
    // addresses count from 0.
    const std::string b = "1499";
    // Numbers may be decimal or hex with 0x or $, and leading blanks are accepted while a trailing
    // one is not. The dimension or N Byte decides how many address cells are tested: with
    // dimension 3 the "x" and "y" in B4 and B5 pass, with N Byte 4 an empty fourth address fails.
    // Unlike in the J1939 and NMEA lists, a key of blanks ends the rows here, so the 9999 below it
    // is ignored.
    const std::vector<BadRows> cases = {
        {"pdo valid, hex forms and bounds", Kind::PDO,
         {pdo_row("0x181"), pdo_row("$181", "2", "1499", "65535"), pdo_row("  385")},
         {{"2047", "1", "0", "", "", "", "", "", "", "", "100000000"}, pdo_row("0", "1", "0", "0")}, ""},
        {"pdo rows below a blank COB-ID are ignored", Kind::PDO, {pdo_row(), {"  "}, pdo_row("9999")}, {}, ""},
        {"pdo dimension 3 leaves B4 .. B8 unchecked", Kind::PDO, {{"1", "3", "0", "1", "2", "x", "y", "", "", "", "0"}}, {}, ""},
        {"pdo COB-ID trailing blank", Kind::PDO, {pdo_row("385 ")}, {}, "Error row 1!! [Receive PDO] COB-ID must be between 0x000 and 0x7FF"},
        {"pdo COB-ID 2048", Kind::PDO, {pdo_row("2048")}, {}, "Error row 1!! [Receive PDO] COB-ID must be between 0x000 and 0x7FF"},
        {"pdo dimension 9", Kind::PDO, {pdo_row("1", "9")}, {}, "Error row 1!! [Receive PDO] Dimension must be between 1 and 8"},
        {"pdo address 1500 in row 2", Kind::PDO, {pdo_row(), pdo_row("1", "2", "1500")}, {},
         "Error row 2!! [Receive PDO] Address Byte1 must be between 0 and " + b},
        {"pdo empty B2", Kind::PDO, {{"1", "2", "0", ""}}, {}, "Error row 1!! [Receive PDO] Address Byte2 must be between 0 and " + b},
        {"pdo time-out 65536", Kind::PDO, {pdo_row("1", "2", "0", "65536")}, {}, "Error row 1!! [Receive PDO] TimeOut must be between 0 and 65535"},
        {"pdo transmit only after a valid receive grid", Kind::PDO, {pdo_row()}, {pdo_row("-1")},
         "Error row 1!! [Transmit PDO] COB-ID must be between 0x000 and 0x7FF"},
        {"pdo receive error first", Kind::PDO, {pdo_row("1", "0")}, {pdo_row("-1")},
         "Error row 1!! [Receive PDO] Dimension must be between 1 and 8"},
        {"pdo transmit address", Kind::PDO, {}, {{"1", "1", "1500"}}, "Error row 1!! [Transmit PDO] Address Byte1 must be between 0 and " + b},
        {"pdo send time 100000001", Kind::PDO, {}, {pdo_row("1", "2", "0", "100000001")},
         "Error row 1!! [Transmit PDO] Send Time must be between 0 and 100000000"},

        {"client valid", Kind::Client, {client_read("1", "4096", "1"), client_read("127", "$1000", "2", "100000000", "1499")},
         {client_write()}, ""},
        {"client N Byte 1 leaves Add Byte2 .. 4 unchecked", Kind::Client, {{"1", "0x1000", "0", "1", "1", "0", "x", "y", "z"}}, {}, ""},
        {"client device 0", Kind::Client, {client_read("0")}, {}, "Error row 1!! [SDO Read] Device ID must be between 1 and 127"},
        {"client device 128", Kind::Client, {client_read("128")}, {}, "Error row 1!! [SDO Read] Device ID must be between 1 and 127"},
        {"client index 4095", Kind::Client, {client_read("1", "4095")}, {}, "Error row 1!! [SDO Read] Index must be between 0x1000 and 0xFFFF"},
        {"client index 65536", Kind::Client, {client_read("1", "65536")}, {}, "Error row 1!! [SDO Read] Index must be between 0x1000 and 0xFFFF"},
        {"client sub-index 256", Kind::Client, {{"1", "0x1000", "256"}}, {}, "Error row 1!! [SDO Read] SubIndex must be between 0x00 and 0xFF"},
        {"client N Byte 3", Kind::Client, {client_read("1", "0x1000", "3")}, {}, "Error row 1!! [SDO Read] N Byte must be 1 or 2 or 4"},
        {"client read poll 0", Kind::Client, {client_read("1", "0x1000", "2", "0")}, {},
         "Error row 1!! [SDO Read] Poll Time must be between 1 and 100000000"},
        {"client read address", Kind::Client, {client_read("1", "0x1000", "2", "1", "1500")}, {},
         "Error row 1!! [SDO Read] Address Byte1 must be between 0 and " + b},
        {"client write N Byte 4 checks Add Byte4", Kind::Client, {client_read()}, {client_write("0", "")},
         "Error row 1!! [SDO Write] Address Byte4 must be between 0 and " + b},
        {"client write poll", Kind::Client, {}, {client_write("100000001", "3")},
         "Error row 1!! [SDO Write] Poll Time must be between 0 and 100000000"},

        {"server valid, same object in both grids", Kind::Server, {server_row("8192"), server_row("24575", "1", "1", "x")},
         {server_row("0x2000")}, ""},
        {"server N Byte 2 leaves Add Byte3 and 4 unchecked", Kind::Server, {{"0x2000", "0", "2", "0", "1", "a", "b"}}, {}, ""},
        {"server index 8191", Kind::Server, {server_row("8191")}, {}, "Error row 1!! [SDO in Read] Index must be between 0x2000 and 0x5FFF"},
        {"server index 24576", Kind::Server, {server_row("24576")}, {}, "Error row 1!! [SDO in Read] Index must be between 0x2000 and 0x5FFF"},
        {"server sub-index", Kind::Server, {server_row("0x2000", "x")}, {}, "Error row 1!! [SDO in Read] SubIndex must be between 0x00 and 0xFF"},
        {"server N Byte", Kind::Server, {server_row("0x2000", "1", "8")}, {}, "Error row 1!! [SDO in Read] N Byte must be 1 or 2 or 4"},
        {"server read address 2", Kind::Server, {server_row("0x2000", "1", "2", "")}, {},
         "Error row 1!! [SDO in Read] Address Byte2 must be between 0 and " + b},
        {"server write index after valid reads", Kind::Server, {server_row()}, {server_row(), server_row("0x6000")},
         "Error row 2!! [SDO in Write] Index must be between 0x2000 and 0x5FFF"},
        {"server write address", Kind::Server, {}, {server_row("0x2000", "1", "2", "1500")},
         "Error row 1!! [SDO in Write] Address Byte2 must be between 0 and " + b},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui.messages.clear();
        // A new editor for each case keeps cells of the previous one out of the grids, since
        // fill() clears nothing.
        auto ed = make(c.kind);
        ed->Show();
        fill(ed->grids[0].table, c.first);
        // The first grid is checked completely before the second. Where both hold an error, as in
        // "pdo receive error first", only the one in the first grid may show.
        fill(ed->grids[1].table, c.second);
        const bool ok = ed->Controllo_dati();
        EXPECT_EQ(ok, c.message.empty());
        // Compares the whole list of errors, so a second box after the expected one would fail the
        // case too.
        EXPECT_EQ(ui.errors(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    }
}

TEST_F(CANopenEditorTest, PdoFileKeepsEveryCellAndStopsAtTheFirstBlankKey) {
    Set_PDO_Access ed;
    ed.Show();
    // With dimension 1 the "old" in B2 is unused and unchecked but must still be saved. The empty
    // key in row 2 cuts off the valid row 3.
    fill(ed.grids[0].table, {{"0x181", "1", "7", "old", "", "", "", "", "", "", "0", "Ventil ü"}, {""}, pdo_row()});
    // The transmit grid has On Change in column 12, which moves its mnemonic to column 13.
    fill(ed.grids[1].table, {{"385", "1", "0", "", "", "", "", "", "", "", "5", "Y", ""}});
    ASSERT_TRUE(ed.OK());
    EXPECT_EQ(read_file(File_PDO_CANopen),
              "<PDO_CANopen><Receive_PDO><row COB-ID=\"0x181\" Dimension=\"1\" Address_B1=\"7\" Address_B2=\"old\" "
              "Address_B3=\"\" Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" "
              "TimeOut=\"0\" Mnemonic=\"Ventil ü\"/></Receive_PDO><Transmit_PDO><row COB-ID=\"385\" Dimension=\"1\" "
              "Address_B1=\"0\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" "
              "Address_B7=\"\" Address_B8=\"\" Send_Time=\"5\" On_Change=\"Y\" Mnemonic=\"\"/></Transmit_PDO>"
              "</PDO_CANopen><!--SW_VERSION = 1.003-->");
    // Loads the file just written, to show that the non-ASCII text survives the round trip and
    // that row 3, dropped on saving, is gone from the grid as well.
    ed.Show();
    EXPECT_EQ(ed.grids[0].table.cell(12, 1), "Ventil ü");
    EXPECT_EQ(ed.grids[0].table.cell(1, 3), "");
    EXPECT_EQ(ed.grids[1].table.cell(12, 1), "Y");
}

TEST_F(CANopenEditorTest, SdoFilesWriteTheirAttributesInOrder) {
    Set_SDO_Client_Access client;
    client.Show();
    // Only the write grid is filled. An empty read grid is valid and is saved as the empty element
    // SDO_Read, so both sections are present in the file.
    fill(client.grids[1].table, {client_write("0", "3")});
    ASSERT_TRUE(client.OK());
    EXPECT_EQ(read_file(File_SDO_Client_CANopen),
              "<SDO_Client_CANopen><SDO_Read/><SDO_Write><row Device_ID=\"127\" Index=\"65535\" SubIndex=\"255\" "
              "NByte=\"4\" Poll_Time=\"0\" On_Change=\"Y\" Address_B1=\"0\" Address_B2=\"1\" Address_B3=\"2\" "
              "Address_B4=\"3\" Mnemonic=\"\"/></SDO_Write></SDO_Client_CANopen><!--SW_VERSION = 1.003-->");
    Set_SDO_Server_Access server;
    server.Show();
    // The mirror case: here the first grid has the row and the write section stays empty. Unset
    // cells such as Address_B3 are written as empty attributes, which the reader needs, as it has
    // no defaults.
    fill(server.grids[0].table, {server_row()});
    ASSERT_TRUE(server.OK());
    EXPECT_EQ(read_file(File_SDO_Server_CANopen),
              "<SDO_Server_CANopen><SDO_Read><row Index=\"0x2000\" SubIndex=\"1\" NByte=\"2\" Address_B1=\"0\" "
              "Address_B2=\"1\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"\"/></SDO_Read><SDO_Write/>"
              "</SDO_Server_CANopen><!--SW_VERSION = 1.003-->");
}

// The files are read without defaults: a missing section or attribute ends the reading of its
// section with the framework's error box; the rows read before it stay and the other section is read.
TEST_F(CANopenEditorTest, UnguardedReadsStopTheLoadKeepingTheRowsReadSoFar) {
    // All eight attributes of a server row. Empty values are enough for a load; only a missing
    // attribute stops it.
    const std::string full = "Index=\"0x2000\" SubIndex=\"1\" NByte=\"1\" Address_B1=\"0\" Address_B2=\"\" "
                             "Address_B3=\"\" Address_B4=\"\" Mnemonic=\"m\"";
    struct Case {
        const char* what;
        std::string xml;
        int readRows, writeRows;   // rows that made it into the grids
        const char* named;         // what the error names
    };
    // A missing section costs only its own rows: without SDO_Read the row in SDO_Write still
    // arrives. In the case without a mnemonic, the first row stays and the error names the
    // attribute. A damaged file gives no rows at all and the error names the file.
    const std::vector<Case> cases = {
        {"complete", "<X><SDO_Read><row " + full + "/></SDO_Read><SDO_Write><row " + full + "/></SDO_Write></X>", 1, 1, nullptr},
        {"no write section", "<X><SDO_Read><row " + full + "/><row " + full + "/></SDO_Read></X>", 2, 0, "SDO_Write"},
        {"no read section", "<X><SDO_Write><row " + full + "/></SDO_Write></X>", 0, 1, "SDO_Read"},
        {"row without mnemonic", "<X><SDO_Read><row " + full + "/><row Index=\"1\" SubIndex=\"1\" NByte=\"1\" "
         "Address_B1=\"\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\"/></SDO_Read><SDO_Write/></X>", 1, 0, "Mnemonic"},
        {"damaged", "<X><SDO_Read>", 0, 0, "SDO_Server_CANopen.xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui.messages.clear();
        dir.write("SDO_Server_CANopen.xml", c.xml);
        Set_SDO_Server_Access ed;
        ed.Show();
        // The grids are probed at single cells: the index of row 1 shows that a first row arrived.
        EXPECT_EQ(ed.grids[0].table.cell(1, 1), c.readRows > 0 ? "0x2000" : "");
        // Column 8 is the mnemonic, the last attribute of a row, so "m" in row 2 shows that the
        // second row was read to its end.
        EXPECT_EQ(ed.grids[0].table.cell(8, 2), c.readRows > 1 ? "m" : "");
        EXPECT_EQ(ed.grids[1].table.cell(1, 1), c.writeRows > 0 ? "0x2000" : "");
        // A null name marks the complete file, which must load without an error and has no message
        // to search.
        if (!c.named) {
            EXPECT_TRUE(ui.errors().empty());
            continue;
        }
        // ASSERT guards the access to element 0 below; with no error the test ends here instead of
        // reading past the vector.
        ASSERT_EQ(ui.errors().size(), 1u);
        EXPECT_NE(ui.errors()[0].find(c.named), std::string::npos) << ui.errors()[0];
    }
}

TEST_F(CANopenEditorTest, MissingFileShowsEmptyGridsAndRowsBeyondTheGridAreNotWrittenBack) {
    Set_PDO_Access ed;
    ed.Show();
    EXPECT_TRUE(ui.messages.empty());
    // Column 0 carries the row number even when no file exists, while the data cells stay empty.
    EXPECT_EQ(ed.grids[1].table.cell(0, 30), "30");
    EXPECT_EQ(ed.grids[1].table.cell(1, 30), "");
    std::string rows;
    // Writes one row more than the grid can show. Each COB-ID equals its row number, so the cell
    // contents tell which rows were kept.
    for (int i = 0; i < 31; ++i)
        rows += "<row COB-ID=\"" + std::to_string(i + 1) + "\" Dimension=\"1\" Address_B1=\"0\" Address_B2=\"\" "
                "Address_B3=\"\" Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" "
                "TimeOut=\"0\" Mnemonic=\"\"/>";
    const std::string file = "<PDO_CANopen><Receive_PDO>" + rows + "</Receive_PDO><Transmit_PDO/></PDO_CANopen>";
    dir.write("PDO_CANopen.xml", file);
    ed.Show();
    ASSERT_EQ(ui.errors().size(), 1u);   // the grid shows the first 30 and says that more were cut off
    // RowCount includes the header row: 30 data rows make 31.
    EXPECT_EQ(ed.grids[0].table.RowCount(), 31);
    EXPECT_EQ(ed.grids[0].table.cell(1, 30), "30");
    ASSERT_TRUE(ed.OK());
    // Saving writes only what the grid holds, so the 31st row leaves the file for good.
    EXPECT_EQ(read_file(File_PDO_CANopen).find("COB-ID=\"31\""), std::string::npos);
    // The backup holds the file as it was before the save, and with it the row that was cut off.
    EXPECT_EQ(read_file(dir / "PDO_CANopen.xml.bak"), file);
}

TEST_F(CANopenEditorTest, TextsHeadersAndFirstPage) {
    Set_SDO_Client_Access ed;
    ed.Set_Lang();
    EXPECT_EQ(ed.texts.caption, "Set SDO Client Access");
    EXPECT_EQ(ed.texts.buttons.at(0).hint, "Confirm and save the CANopen SDOs Client List");
    EXPECT_EQ(ed.grids[1].tabCaption, "SDO Write");
    EXPECT_EQ(ed.grids[1].table.column(6).header, "On Change");
    EXPECT_TRUE(ed.grids[1].table.is_check_column(6));
    EXPECT_EQ(ed.grids[1].table.column(11).width, 95);
    // Hints start at 0 and columns at 1, so element 6 belongs to column 7, the first address of
    // the write grid.
    ASSERT_EQ(ed.Hint_SDO_Client_Write().size(), 11u);
    EXPECT_EQ(ed.Hint_SDO_Client_Write()[6], "Insert the position of array where put the byte 1 of CANopen SDO Request");
    // 256 data rows and the header.
    EXPECT_EQ(ed.grids[0].table.RowCount(), 257);
    Set_PDO_Access pdo;
    pdo.Set_Lang();
    EXPECT_EQ(pdo.Hint_PDO_Receive().size(), 12u);
    EXPECT_EQ(pdo.Hint_PDO_Transmit().size(), 13u);
    EXPECT_EQ(pdo.grids[0].table.column(10).header, "Add B8");
    // Selects the second page before showing, so that the following check proves Show() goes back
    // to the first.
    pdo.active = 1;
    pdo.Show();
    EXPECT_EQ(pdo.active, 0);
    EXPECT_EQ(pdo.PROFINET_NByte_OUT, 1500);
}

TEST_F(CANopenEditorTest, RowsPasteOnlyIntoTheGridTheyWereCopiedFrom) {
    Set_PDO_Access ed;
    ed.Show();
    fill(ed.grids[0].table, {pdo_row("1"), pdo_row("2")});
    // Copy, paste and delete act on the selected row of the grid they are given, so Row is set
    // before each step.
    ed.grids[0].table.Row = 1;
    ed.Copy_Row(Set_PDO_Access::Receive);
    // The copied row is remembered per grid: after copying from the receive grid, only that one
    // may paste.
    EXPECT_TRUE(ed.Do_Copy_Receive_PDO());
    EXPECT_FALSE(ed.Do_Copy_Transmit_PDO());
    ed.grids[1].table.Row = 1;
    // Must be refused with a message and leave the target cell empty, because the two grids have
    // different columns from column 12 on.
    ed.Paste_Row(Set_PDO_Access::Transmit);
    EXPECT_EQ(ui.last(), "Error!!! Copy a valid row before Paste it");
    EXPECT_EQ(ed.grids[1].table.cell(1, 1), "");
    ed.grids[0].table.Row = 30;
    ed.Paste_Row(Set_PDO_Access::Receive);
    EXPECT_EQ(ed.grids[0].table.cell(1, 30), "1");
    // Delete_Row() asks for confirmation, so the answer has to be queued before the call.
    ui.answers.push_back(Answer::Yes);
    ed.Delete_Row(Set_PDO_Access::Receive);   // the last row: only emptied
    EXPECT_EQ(ui.last(), "Are you sure to delete the Row number 30");
    EXPECT_EQ(ed.grids[0].table.cell(1, 30), "");
    // Deleting must not take away the row number, and row 2 must keep its data, since nothing
    // below row 30 could move up.
    EXPECT_EQ(ed.grids[0].table.cell(0, 30), "30");
    EXPECT_EQ(ed.grids[0].table.cell(1, 2), "2");
}
