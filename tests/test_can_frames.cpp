// The J1939 and NMEA 2000 frame editors: the first message of bad rule lists, the readers'
// defaults (the older send-type attribute included) and the files they write.
#include "editors/can/UReceiveJ1939.h"
#include "editors/can/UReceiveNMEA.h"
#include "editors/can/UTransmitJ1939.h"
#include "editors/can/UTransmitNMEA.h"
#include "support/EditorFixture.h"

#include <functional>
#include <memory>

using namespace tvk;
using namespace tvk::test;

namespace {

// One entry of a check table. Each RuleBlock pairs a repeat count with the cells of a row, so
// {180, cells} stands for 180 equal rows and {1, a}, {1, b} for two different ones.
struct CheckCase {
    const char* name;
    std::vector<RuleBlock> rules;
    std::string expect;  // the error box text; empty: the list passes
};

// Adds the two helpers that the four message tests share. They work on the RowListEditor base, so
// receive and transmit editors of both protocols run through the same path.
struct FrameEditorTest : EditorFixture {
    // Shows the editor, enters the rules and runs its check; returns the error text ("" when it passed).
    std::string check(RowListEditor& ed, const CheckCase& c) {
        // One editor object runs through a whole case table, so rows of an earlier case must not
        // survive into the next: 181 rows left over from one case would push the following one
        // over the byte budget.
        ed.Show();
        fill_rules(ed.table(), c.rules);
        ui.messages.clear();
        const bool ok = ed.Controllo_dati();
        // The result and the message box must agree: a pass shows nothing, and a failure shows
        // exactly one message, since the check stops at the first error.
        EXPECT_EQ(ok, ui.messages.empty()) << c.name;
        EXPECT_LE(ui.messages.size(), 1u) << c.name;
        return ok ? std::string() : ui.last();
    }
    // Uses EXPECT, so a wrong case is reported by its name and the remaining cases still run.
    void run_table(RowListEditor& ed, const std::vector<CheckCase>& cases) {
        for (const auto& c : cases) EXPECT_EQ(check(ed, c), c.expect) << c.name;
    }
};

// Start of the message about the byte total of the whole list. It names no row, and each test
// appends its own limit: 1440 for J1939 receive, 512 for the other three editors.
const std::string Budget = "Error!! Too many bytes of data, the max number is ";

// J1939 receive cells: DP, PGN, SA, TP, Start, N, Cancel, OnRequest, Time.
std::vector<std::string> j1939_rx(std::string tp, std::string start, std::string n, std::string onReq = "N",
                                  std::string time = "1000") {
    // Data page, PGN, source address and Cancel are fixed to valid values, so an error can come
    // only from the cells passed in.
    return {"0", "0xFEF1", "0", tp, start, n, "N", onReq, time};
}

}  // namespace

// Checks one rule at a time, mostly as a pair of values on both sides of a limit. Errors in a row
// are reported with the row number and come before the budget error, which concerns the sum over
// the list.
TEST_F(FrameEditorTest, ReceiveJ1939FirstMessages) {
    ReceiveJ1939Editor ed;
    const std::string row1 = "Error in row 1";
    // Takes a 1-based grid column and replaces that cell in an otherwise valid whole-frame row:
    // with(3, "240") changes element 2, the source address.
    auto with = [](int col, std::string text) {
        auto cells = j1939_rx("N", "", "");
        cells[static_cast<size_t>(col - 1)] = std::move(text);
        return cells;
    };
    // Blank Start and N mean a whole frame of 8 bytes: 180 * 8 = 1440 just fits, 181 * 8 = 1448
    // does not. With transport protocol, start plus count may reach 1785 (345 + 1440 passes, 346 +
    // 1440 fails), yet 0 + 1785 still breaks the budget. In a single frame the start counts from 1
    // and the sum must stay below 9, so 2 + 6 passes and 3 + 6 fails. Time is tested only when
    // OnRequest is set. A truly empty PGN ends the list, so the source address 999 after it is
    // never looked at.
    run_table(ed, {
        {"whole frame", {{1, j1939_rx("N", "", "")}}, ""},
        {"data page empty", {{1, with(1, "")}}, row1 + "!! Data Page must be 0 or 1"},
        {"pgn 0xFFFF", {{1, with(2, "0xFFFF")}}, ""},
        {"pgn 65536", {{1, with(2, "65536")}}, row1 + "!! PGN must be between 0x0000 and 0xFFFF"},
        {"pgn of blanks is no end", {{1, with(2, "  ")}}, row1 + "!! PGN must be between 0x0000 and 0xFFFF"},
        {"pgn trailing blank", {{1, with(2, "12 ")}}, row1 + "!! PGN must be between 0x0000 and 0xFFFF"},
        {"sa 240", {{1, with(3, "240")}}, row1 + "!! Source Address must be between 0 and 239"},
        {"tp 345+1440", {{1, j1939_rx("Y", "345", "1440")}}, ""},
        {"tp 346+1440", {{1, j1939_rx("Y", "346", "1440")}}, row1 + "!! Start Byte plus Number Bytes must be between 0 and 1785"},
        {"tp start blank", {{1, j1939_rx("Y", "", "4")}}, row1 + "!! Start Byte must be between 0 and 1785"},
        {"tp 0+1785 over budget", {{1, j1939_rx("Y", "0", "1785")}}, Budget + "1440"},
        {"tp n 0", {{1, j1939_rx("Y", "0", "0")}}, ""},
        {"tp flag y is ticked as shown", {{1, j1939_rx("y", "", "100")}}, row1 + "!! Start Byte must be between 0 and 1785"},
        {"180 whole frames", {{180, j1939_rx("N", "", "")}}, ""},
        {"181 whole frames", {{181, j1939_rx("N", "", "")}}, Budget + "1440"},
        {"sf 2+6", {{1, j1939_rx("N", "2", "6")}}, ""},
        {"sf 3+6", {{1, j1939_rx("N", "3", "6")}}, row1 + "!! The Number Bytes plus Start Byte must be minor of 9"},
        {"sf start 0", {{1, j1939_rx("N", "0", "1")}}, row1 + "!! The Start Byte must be between 1 and 8"},
        {"sf n 9", {{1, j1939_rx("N", "1", "9")}}, row1 + "!! The Number Bytes must be between 1 and 8"},
        {"sf n blank", {{1, j1939_rx("N", "2", " ")}}, row1 + "!! Start Byte and Number Bytes must be both compiled"},
        {"request 1 ms", {{1, j1939_rx("N", "", "", "Y", "1")}}, row1 + "!! Time(ms) must be between 0 and 10000000"},
        {"request 2 ms", {{1, j1939_rx("N", "", "", "Y", "2")}}, ""},
        {"request 10000000 ms", {{1, j1939_rx("N", "", "", "Y", "10000000")}}, ""},
        {"no request, time not tested", {{1, j1939_rx("N", "", "", "N", "0")}}, ""},
        {"second row", {{1, j1939_rx("N", "", "")}, {1, with(3, "-1")}}, "Error in row 2!! Source Address must be between 0 and 239"},
        {"empty pgn ends the list", {{1, j1939_rx("N", "", "")}, {1, with(2, "")}, {1, with(3, "999")}}, ""},
    });
}

// Adds the fast packet flag to the receive rules, so a row falls into one of three sets of limits:
// transport protocol, fast packet or single frame. The budget here is 512 bytes.
TEST_F(FrameEditorTest, ReceiveNMEAFirstMessages) {
    ReceiveNMEAEditor ed;
    const std::string row1 = "Error in row 1";
    // PGN, SA, TP, FP, Start, N, Cancel.
    auto rule = [](std::string tp, std::string fp, std::string start, std::string n, std::string pgn = "130306",
                   std::string sa = "1") { return std::vector<std::string>{pgn, sa, tp, fp, start, n, "N"}; };
    // A fast packet starts at 0 and start plus count may reach 223, so 1 + 223 = 224 fails. When
    // both flags are set the transport limits apply, which is why 0 + 300 passes. The budget adds
    // up across rows of different kinds: 512 transport bytes and one single-frame byte make 513.
    // The 62 whole frames need 62 * 8 = 496 bytes and fit.
    run_table(ed, {
        {"fast packet 0+223", {{1, rule("N", "Y", "0", "223")}}, ""},
        {"fast packet 1+223", {{1, rule("N", "Y", "1", "223")}}, row1 + "!! Start Byte plus Number Bytes must be between 0 and 223"},
        {"fast packet start 224", {{1, rule("N", "Y", "224", "0")}}, row1 + "!! Start Byte must be between 0 and 223"},
        {"transport wins over fast packet", {{1, rule("Y", "Y", "0", "300")}}, ""},
        {"transport 512 fills the budget", {{1, rule("Y", "N", "0", "512")}, {1, rule("N", "N", "1", "1")}}, Budget + "512"},
        {"transport start 1786", {{1, rule("Y", "N", "1786", "0")}}, row1 + "!! Start Byte must be between 0 and 1785"},
        {"62 whole frames", {{62, rule("N", "N", "", "")}}, ""},
        {"sf 2+6", {{1, rule("N", "N", "2", "6")}}, ""},
        {"sf 3+6", {{1, rule("N", "N", "3", "6")}}, row1 + "!! The Number Bytes plus Start Byte must be minor of 9"},
        {"sf start 0", {{1, rule("N", "N", "0", "2")}}, row1 + "!! The Start Byte must be between 1 and 8"},
        {"sf n 0", {{1, rule("N", "N", "1", "0")}}, row1 + "!! The Number Bytes must be between 1 and 8"},
        {"sf n blank", {{1, rule("N", "N", "2", "")}}, row1 + "!! Start Byte and Number Bytes must be both compiled"},
        {"pgn 0x1FFFF", {{1, rule("N", "N", "", "", "0x1FFFF")}}, ""},
        {"pgn 131072", {{1, rule("N", "N", "", "", "131072")}}, row1 + "!! PGN must be between 0x00000 and 0x1FFFF"},
        {"sa 240", {{1, rule("N", "N", "", "", "1", "240")}}, row1 + "!! Source Address must be between 0 and 239"},
    });
}

// Covers the send list, where a row has a byte count but no start byte, and the send timer matters
// only if On Timer is ticked.
TEST_F(FrameEditorTest, TransmitJ1939FirstMessages) {
    TransmitJ1939Editor ed;
    const std::string row1 = "Error in row 1";
    // Priority, DP, PGN, SA, N, Request, Data Change, On Timer, Send Timer.
    auto frame = [](std::string n, std::string onTimer = "N", std::string timer = "", std::string pri = "3",
                    std::string dp = "0", std::string pgn = "0xFEF1", std::string sa = "255") {
        // Request and Data Change stay at N, because these cases vary only the timer flag. The
        // default source address 255 is the highest valid one here, while the receive editors stop
        // at 239.
        return std::vector<std::string>{pri, dp, pgn, sa, n, "N", "N", onTimer, timer};
    };
    const std::string nbyte = "!! Num Byte must be between 0 and 512";
    // Two rows of 256 bytes fill the 512 exactly, and one more byte gives the budget error
    // although each row is valid by itself. The flag is read loosely: " y" counts as ticked, so
    // its timer of 0 is rejected, while the same 0 passes under N.
    run_table(ed, {
        {"512 bytes", {{1, frame("512")}}, ""},
        {"two of 256", {{2, frame("256")}}, ""},
        {"a third byte", {{2, frame("256")}, {1, frame("1")}}, Budget + "512"},
        {"0 bytes", {{1, frame("0")}}, row1 + nbyte},
        {"513 bytes", {{1, frame("513")}}, row1 + nbyte},
        {"priority 8", {{1, frame("8", "N", "", "8")}}, row1 + "!! Priority must be between 0 and 7"},
        {"data page empty", {{1, frame("8", "N", "", "7", "")}}, row1 + "!! Data Page must be 0 or 1"},
        {"pgn 0x1FFFF", {{1, frame("8", "N", "", "7", "1", "0x1FFFF")}}, ""},
        {"pgn 0x20000", {{1, frame("8", "N", "", "7", "1", "0x20000")}}, row1 + "!! PGN must be between 0x00000 and 0x1FFFF"},
        {"sa 256", {{1, frame("8", "N", "", "7", "1", "1", "256")}}, row1 + "!! Source Address must be between 0 and 255"},
        {"timer 0", {{1, frame("8", "Y", "0")}}, row1 + "!! Send Timer must be between 1 and 65535 ms"},
        {"timer shown ticked as y, 0", {{1, frame("8", " y", "0")}}, row1 + "!! Send Timer must be between 1 and 65535 ms"},
        {"timer 65536", {{1, frame("8", "Y", "65536")}}, row1 + "!! Send Timer must be between 1 and 65535 ms"},
        {"timer 65535", {{1, frame("8", "Y", "65535")}}, ""},
        {"no timer, not tested", {{1, frame("8", "N", "0")}}, ""},
    });
}

// Covers the NMEA 2000 send list, which differs from the J1939 one in its columns and limits:
// there is no data page, the source address ends at 239 and a byte count of 0 is accepted.
TEST_F(FrameEditorTest, TransmitNMEAFirstMessages) {
    TransmitNMEAEditor ed;
    const std::string row1 = "Error in row 1";
    // Priority, PGN, SA, FP, N, Request, Data Change, On Timer, Send Timer.
    auto msg = [](std::string n, std::string onTimer = "N", std::string timer = "", std::string pri = "2",
                  std::string pgn = "0x1F801", std::string sa = "239") {
        // The fast packet flag is fixed to N, so the cases with 20 and more bytes show that the
        // check does not tie the byte count to that flag.
        return std::vector<std::string>{pri, pgn, sa, "N", n, "N", "N", onTimer, timer};
    };
    const std::string nbyte = "!! Num Byte must be between 0 and 512";
    // 300 + 212 = 512 fills the budget and a further byte breaks it. In the last case the second
    // row has a priority and 9999 bytes but an empty PGN, so it lies outside the list and none of
    // its cells are tested.
    run_table(ed, {
        {"0 bytes", {{1, msg("0")}}, ""},
        {"20 bytes without fast packet", {{1, msg("20")}}, ""},
        {"512 bytes", {{1, msg("512")}}, ""},
        {"513 bytes", {{1, msg("513")}}, row1 + nbyte},
        {"300 and 212", {{1, msg("300")}, {1, msg("212")}}, ""},
        {"a third byte", {{1, msg("300")}, {1, msg("212")}, {1, msg("1")}}, Budget + "512"},
        {"sa 240", {{1, msg("1", "N", "", "2", "1", "240")}}, row1 + "!! Source Address must be between 0 and 239"},
        {"priority 8", {{1, msg("1", "N", "", "8")}}, row1 + "!! Priority must be between 0 and 7"},
        {"pgn 131072", {{1, msg("1", "N", "", "2", "131072")}}, row1 + "!! PGN must be between 0x00000 and 0x1FFFF"},
        {"timer 0", {{1, msg("1", "Y", "0")}}, row1 + "!! Send Timer must be between 1 and 65535 ms"},
        {"priority without pgn ends the list", {{1, msg("1")}, {1, msg("9999", "N", "", "2", "")}}, ""},
    });
}

TEST_F(FrameEditorTest, ReadersGiveTheirDefaults) {
    // The file must exist before Show(), which reads it. Row 1 lacks most attributes, and row 2
    // has an empty time, so absent and empty can be told apart.
    dir.write("J1939_Rec_Frames.xml", "<X><row PGN=\"1\" SA=\"2\"/><row PGN=\"3\" OnReq_Time=\"\" TP=\"Y\"/></X>");
    ReceiveJ1939Editor rx;
    rx.Show();
    EXPECT_TRUE(ui.messages.empty());
    // Cells are addressed by column first, then row, both counted from 1; cell(9, 1) is the time
    // of the first rule.
    const CellTable& t = rx.table();
    EXPECT_EQ(t.cell(9, 1), "1000");
    EXPECT_EQ(t.cell(4, 1), "N");
    EXPECT_EQ(t.cell(8, 1), "N");
    // Not every column has a default: a missing data page stays empty, and the check would then
    // report it.
    EXPECT_EQ(t.cell(1, 1), "");
    EXPECT_EQ(t.cell(9, 2), "");  // present but empty stays empty
    EXPECT_EQ(t.cell(4, 2), "Y");
    // Row 3 is not in the file and gets no values from the reader.
    EXPECT_EQ(t.cell(2, 3), "");

    dir.write("NMEA_Rec_Frames.xml", "<Receive_NMEA_2000><row PGN=\"127250\"/></Receive_NMEA_2000>");
    ReceiveNMEAEditor nmea;
    nmea.Show();
    EXPECT_EQ(nmea.table().cell(4, 1), "N");
    EXPECT_EQ(nmea.table().cell(7, 1), "N");
}

TEST_F(FrameEditorTest, LegacySendTypeIsReadAndSavedInTheNewForm) {
    // The first three rows carry the older T_Type in mixed case, the fourth the separate flags.
    // Missing and empty TP_NByte are both present, in rows 1 and 2.
    dir.write("J1939_Send_Frames.xml",
              "<Transmit_J1939>"
              "<row Priority=\"6\" DP=\"0\" PGN=\"65262\" SA=\"0\" T_Type=\"on Timer\" SendTimer=\"100\" Mnemonic=\"a\"/>"
              "<row Priority=\"6\" DP=\"0\" PGN=\"1\" SA=\"0\" TP_NByte=\"\" T_Type=\"On Request\" On_Request=\"Y\"/>"
              "<row Priority=\"6\" DP=\"1\" PGN=\"2\" SA=\"0\" TP_NByte=\"4\" T_Type=\"ON DATA CHANGE\"/>"
              "<row Priority=\"6\" DP=\"1\" PGN=\"3\" SA=\"0\" TP_NByte=\"2\" On_Data_Change=\"Y\" On_Timer=\"Y\" SendTimer=\"5\"/>"
              "</Transmit_J1939><!--SW_VERSION = 1.000-->");
    TransmitJ1939Editor ed;
    ed.Show();
    const CellTable& t = ed.table();
    // Expected cells of columns 5 to 8. Both a missing and an empty byte count become 8. Where
    // T_Type is present it alone decides the flags, so the On_Request="Y" in row 2 has no effect.
    struct Expect {
        const char* nbyte;
        const char* request;
        const char* change;
        const char* timer;
    } rows[] = {{"8", "N", "N", "Y"}, {"8", "N", "N", "N"}, {"4", "N", "Y", "N"}, {"2", "N", "Y", "Y"}};
    for (int r = 1; r <= 4; ++r) {
        const Expect& e = rows[r - 1];
        EXPECT_EQ(t.cell(5, r), e.nbyte) << r;
        EXPECT_EQ(t.cell(6, r), e.request) << r;
        EXPECT_EQ(t.cell(7, r), e.change) << r;
        EXPECT_EQ(t.cell(8, r), e.timer) << r;
    }
    // ASSERT, because comparing the file makes sense only after a successful save.
    ASSERT_TRUE(ed.OK());
    // Saving replaces T_Type with the three flags and writes every column, empty ones included, so
    // the older form is gone after one load and save.
    EXPECT_EQ(read_file(dir / "J1939_Send_Frames.xml"),
              "<Transmit_J1939>"
              "<row Priority=\"6\" DP=\"0\" PGN=\"65262\" SA=\"0\" TP_NByte=\"8\" On_Request=\"N\" On_Data_Change=\"N\" "
              "On_Timer=\"Y\" SendTimer=\"100\" Mnemonic=\"a\"/>"
              "<row Priority=\"6\" DP=\"0\" PGN=\"1\" SA=\"0\" TP_NByte=\"8\" On_Request=\"N\" On_Data_Change=\"N\" "
              "On_Timer=\"N\" SendTimer=\"\" Mnemonic=\"\"/>"
              "<row Priority=\"6\" DP=\"1\" PGN=\"2\" SA=\"0\" TP_NByte=\"4\" On_Request=\"N\" On_Data_Change=\"Y\" "
              "On_Timer=\"N\" SendTimer=\"\" Mnemonic=\"\"/>"
              "<row Priority=\"6\" DP=\"1\" PGN=\"3\" SA=\"0\" TP_NByte=\"2\" On_Request=\"N\" On_Data_Change=\"Y\" "
              "On_Timer=\"Y\" SendTimer=\"5\" Mnemonic=\"\"/>"
              "</Transmit_J1939><!--SW_VERSION = 1.000-->");

    // A file with more rows than the grid: the rows shown still get their defaults and flags.
    std::string big = "<Transmit_J1939>";
    // One row more than the 512 the grid holds. T_Type again overrides the On_Request="Y" beside
    // it, which the N in column 6 of the last row proves.
    for (int i = 0; i < 513; ++i) big += "<row PGN=\"1\" T_Type=\"ON TIMER\" On_Request=\"Y\"/>";
    dir.write("J1939_Send_Frames.xml", big + "</Transmit_J1939>");
    ui.messages.clear();
    ed.Show();
    EXPECT_EQ(ui.errors().size(), 1u);
    EXPECT_EQ(t.cell(5, 512), "8");
    EXPECT_EQ(t.cell(6, 512), "N");
    EXPECT_EQ(t.cell(8, 512), "Y");
}

TEST_F(FrameEditorTest, ListEndsOnlyAtAnEmptyKeyAndTheSendFileKeepsTheReceiveRoot) {
    TransmitNMEAEditor ed;
    ed.Show();
    // The middle row has an empty PGN, the key of this list, so the valid third row is cut off on
    // saving and "lost" must not appear in the file.
    fill_rules(ed.table(), {{1, {"2", "0x1F801", "239", "Y", "8", "Y", "N", "N", "", "pos"}},
                            {1, {"", "", "", "", "", "", "", "", "", ""}},
                            {1, {"1", "5", "1", "N", "1", "N", "N", "N", "", "lost"}}});
    ASSERT_TRUE(ed.OK());
    EXPECT_EQ(read_file(dir / "NMEA_Send_Frames.xml"),
              "<Receive_NMEA_2000><row Priority=\"2\" PGN=\"0x1F801\" SA=\"239\" FP=\"Y\" TP_NByte=\"8\" "
              "On_Request=\"Y\" On_Data_Change=\"N\" On_Timer=\"N\" SendTimer=\"\" Mnemonic=\"pos\"/>"
              "</Receive_NMEA_2000><!--SW_VERSION = 1.000-->");
    // A key of blanks does not end the list: the check reports it instead of dropping the rule.
    ed.table().set(2, 2, " ");
    ui.messages.clear();
    EXPECT_FALSE(ed.OK());
    // With a blank in its PGN, row 2 now belongs to the list. Its cells are tested from the left,
    // so the empty priority is reported before the PGN.
    EXPECT_EQ(ui.last(), "Error in row 2!! Priority must be between 0 and 7");
}

TEST_F(FrameEditorTest, TextsAndHeadersComeFromTheWindowsBlocks) {
    TransmitNMEAEditor ed;
    ed.Set_Lang();
    EXPECT_EQ(ed.texts.caption, "Transmit NMEA 2000 Frames");
    EXPECT_EQ(ed.texts.buttons.at(0).hint, "Confirm and save the NMEA 2000 Transmit Frames List");
    EXPECT_EQ(ed.table().column(10).header, "Mnemonic");
    // Hints are counted from 0 and columns from 1, so hints[9] belongs to column 10, the mnemonic.
    ASSERT_EQ(ed.grids[0].hints.size(), 10u);
    EXPECT_EQ(ed.grids[0].hints[9], "Insert a description of the NMEA 2000 Frame");
    ReceiveJ1939Editor rx;
    rx.Set_Lang();
    EXPECT_EQ(rx.table().column(4).header, "Transport Protocol");
    EXPECT_EQ(rx.grids[0].hints[0], "Select the Data Page of J1939 Frame, 0 or 1");
    EXPECT_EQ(rx.Prefix_Text(), 3735);
}
