/*
 * Drives the receive and transmit CAN rule windows through their grids, without a user. The check
 * tests open a window with Show, put cell texts into the grid and compare the first message of
 * Controllo_dati. The reader and writer tests place an XML file in the project folder before Show,
 * or call OK and parse what it wrote. In both grids rules start at row 1 and columns 1 to 4 hold
 * enable, identifier, type and length. After that they differ: receive has its timeout in 5 and
 * positions from 6, while send has three switches in 5 to 7, the period in 8 and positions from 9.
 */
#include "editors/can/UReceiveCAN.h"
#include "editors/can/UTransmitCAN.h"
#include "platform/Xml.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"
#include "support/EditorFixture.h"

#include <gtest/gtest.h>

#include <map>

using namespace tvk;
using namespace tvk::test;

namespace {

using Cells = std::map<int, std::string>;   // column -> text

struct CanFixture : EditorFixture {
    // Only the listed columns are set; the other cells keep what Show put there.
    static void fill(CellTable& t, int row, const Cells& cells) {
        for (const auto& [c, text] : cells) t.set(c, row, text);
    }
    // The first message the check shows for the given rows ("" when it passes).
    std::string check(RuleEditor& e, const std::vector<Cells>& rows) {
        // Show runs again for each case and must reset the grid. Otherwise the faulty row 2 of
        // "second rule" would still be there in "disabled rule", which fills only row 1.
        e.Show();
        for (size_t i = 0; i < rows.size(); ++i) fill(e.grids[0].table, static_cast<int>(i) + 1, rows[i]);
        // Drops anything Show may have reported, so that only messages of the check count.
        ui.messages.clear();
        bool ok = e.Controllo_dati();
        // The result and the messages must agree: the check passes exactly when it shows nothing.
        EXPECT_EQ(ok, ui.messages.empty());
        return ui.messages.empty() ? "" : ui.messages.front().text;
    }
};

struct CheckCase {
    const char* what;
    std::vector<Cells> rows;
    const char* message;   // "" when the rows pass
};

// A valid receive rule: 11-bit identifier 0x100, two bytes, positions 0 and 1999.
Cells rec(Cells over) {
    Cells c = {{1, "Y"}, {2, "0x100"}, {3, "2.0A (11 bits)"}, {4, "2"}, {5, "0"}, {6, "0"}, {7, "1999"}};
    // The overrides replace or add single cells, so a case names only what differs from the valid
    // rule.
    for (auto& [k, v] : over) c[k] = v;
    return c;
}

// A valid send rule: 29-bit identifier, one byte at position 2699, timed every 100 ms.
Cells snd(Cells over) {
    Cells c = {{1, "Y"}, {2, "536870911"}, {3, "2.0B (29 bits)"}, {4, "1"}, {5, "N"}, {6, "N"}, {7, "Y"}, {8, "100"}, {9, "2699"}};
    for (auto& [k, v] : over) c[k] = v;
    return c;
}

}  // namespace

// The check covers enabled rules down to the first blank identifier, and in each rule only the
// positions within its length: with length 3, "abc" in column 9, the fourth position, passes. An
// empty type counts as 29-bit. An identifier with a trailing blank is refused, although " None "
// is accepted as a position.
TEST_F(CanFixture, ReceiveCheckGivesTheFirstMessage) {
    const CheckCase cases[] = {
        {"valid rule", {rec({})}, ""},
        {"11-bit id 2048", {rec({{2, "2048"}})}, "Error row 1!! CobID must be between 0 and 2047"},
        {"11-bit id 0x7FF", {rec({{2, "0x7FF"}})}, ""},
        {"empty type is 29-bit", {rec({{3, ""}, {2, "536870911"}})}, ""},
        {"29-bit id too large", {rec({{3, ""}, {2, "0x20000000"}})}, "Error row 1!! CobID must be between 0x00000000 and 0x1FFFFFFF"},
        {"trailing blank", {rec({{3, "2.0B (29 bits)"}, {2, "12 "}})}, "Error row 1!! CobID must be between 0x00000000 and 0x1FFFFFFF"},
        {"dimension 9", {rec({{4, "9"}})}, "Error row 1!! Dimension must be between 1 and 8"},
        {"timeout empty", {rec({{5, ""}})}, "Error row 1!! TimeOut must be between 0 and 100000000 milliseconds"},
        {"timeout too long", {rec({{5, "100000001"}})}, "Error row 1!! TimeOut must be between 0 and 100000000 milliseconds"},
        {"byte2 2000", {rec({{7, "2000"}})}, "Error row 1!! Byte2 must be between 0 and 1999 or None"},
        {"byte beyond length", {rec({{4, "3"}, {8, "0"}, {9, "abc"}})}, ""},
        {"None and empty positions", {rec({{6, " None "}, {7, ""}})}, ""},
        {"second rule", {rec({}), rec({{4, "1"}, {6, "abc"}})}, "Error row 2!! Byte1 must be between 0 and 1999 or None"},
        {"disabled rule", {rec({{1, "N"}, {2, "99999"}, {5, "x"}})}, ""},
        {"blank id ends the list", {rec({}), {{2, " "}}, rec({{4, "0"}})}, ""},
    };
    ReceiveCAN_Editor e;
    for (const auto& c : cases) EXPECT_EQ(check(e, c.rows), c.message) << c.what;
}

// Unlike the receive timeout, the period is checked only when the timer switch is "Y", so "abc"
// passes in an untimed rule. A rule with no switch on is valid too.
TEST_F(CanFixture, TransmitCheckGivesTheFirstMessage) {
    const CheckCase cases[] = {
        {"valid rule", {snd({})}, ""},
        {"11-bit id 2048", {snd({{3, "2.0A (11 bits)"}, {2, "2048"}})}, "Error row 1!! CobID must be between 0 and 2047"},
        {"29-bit id too large", {snd({{2, "536870912"}})}, "Error row 1!! CobID must be between 0x00000000 and 0x1FFFFFFF"},
        {"dimension 0", {snd({{4, "0"}})}, "Error row 1!! Dimension must be between 1 and 8"},
        {"timed without time", {snd({{8, ""}})}, "Error row 1!! Time must be between 0 and 100000000 milliseconds"},
        {"untimed, any time text", {snd({{7, "N"}, {8, "abc"}})}, ""},
        {"no switch at all", {snd({{5, "N"}, {6, "N"}, {7, "N"}})}, ""},
        {"byte4 2700", {snd({{4, "4"}, {10, "1"}, {11, "2"}, {12, "2700"}})}, "Error row 1!! Byte4 must be between 0 and 2699 or None"},
        {"byte4 2699", {snd({{4, "4"}, {12, "2699"}})}, ""},
        {"byte beyond length", {snd({{4, "2"}, {11, "abc"}})}, ""},
    };
    TransmitCAN_Editor e;
    for (const auto& c : cases) EXPECT_EQ(check(e, c.rows), c.message) << c.what;
}

TEST_F(CanFixture, ShowSetsBoundsListsAndTexts) {
    ReceiveCAN_Editor r;
    TransmitCAN_Editor s;
    r.Show();
    s.Show();
    EXPECT_EQ(r.MAX_Byte, 2000);
    EXPECT_EQ(s.MAX_Byte, 2700);
    EXPECT_EQ(s.Hard_Type, 1);
    // "None" followed by the 2000 positions 0 to 1999.
    EXPECT_EQ(r.grids[0].table.column(13).items->size(), 2001u);
    EXPECT_EQ(s.grids[0].table.column(9).items->front(), "None");
    EXPECT_EQ(s.grids[0].table.column(16).items->back(), "2699");
    // 512 rules plus row 0.
    EXPECT_EQ(r.grids[0].table.RowCount(), 513);
    EXPECT_EQ(r.grids[0].table.TotalColumns(), 15);
    EXPECT_EQ(s.grids[0].table.TotalColumns(), 18);
    EXPECT_EQ(r.Hint_ReceiveCAN().size(), 14u);
    EXPECT_EQ(r.Hint_ReceiveCAN()[4], "Insert the TimeOut in milliseconds of data for each CAN frames, insert 0 do disable the function");
    EXPECT_EQ(s.Hint_TransmitCAN().size(), 17u);
    EXPECT_EQ(s.Hint_TransmitCAN()[5], "Enable or Disable the possibility to send the CAN Frame by Command");
    EXPECT_EQ(s.grids[0].table.column(6).header, "OnCMD");
    EXPECT_EQ(r.texts.caption, "Receive CAN Frames Set Access");
    EXPECT_EQ(r.grids[0].table.cell(1, 512), "Y");
}

// A missing attribute and an empty one are treated differently: a missing Enable reads as "Y" and
// a missing type as 2.0A, while empty texts stay empty. A missing Time becomes "0" only for a
// timed rule, so row 1 has none.
TEST_F(CanFixture, TransmitReaderDefaults) {
    dir.write("CAN_Send_Frames.xml",
              "<Transmit_Frames>"
              "<row COBID=\"1\"/>"
              "<row COBID=\"2\" OnTimer=\"Y\"/>"
              "<row COBID=\"3\" OnTimer=\"y\"/>"
              "<row COBID=\"4\" OnTimer=\"Y\" Time=\"\" Enable=\"\" CAN_Type=\"2.0B (29 bits)\"/>"
              "</Transmit_Frames><!--SW_VERSION = 1.000-->");
    TransmitCAN_Editor e;
    e.Show();
    const CellTable& t = e.grids[0].table;
    EXPECT_TRUE(ui.messages.empty());
    // Enable, Type, OnChange, OnCMD, OnTimer, Time, Mnemonic
    EXPECT_EQ(t.cell(1, 1), "Y");
    EXPECT_EQ(t.cell(3, 1), "2.0A (11 bits)");
    EXPECT_EQ(t.cell(5, 1), "Y");
    EXPECT_EQ(t.cell(6, 1), "N");
    EXPECT_EQ(t.cell(7, 1), "N");
    EXPECT_EQ(t.cell(8, 1), "");
    EXPECT_EQ(t.cell(8, 2), "0");
    EXPECT_EQ(t.cell(8, 3), "0") << "\"y\" is ticked as the grid shows it, so it gets the default period too";
    EXPECT_EQ(t.cell(8, 4), "");
    EXPECT_EQ(t.cell(1, 4), "");
    EXPECT_EQ(t.cell(3, 4), "2.0B (29 bits)");
    EXPECT_EQ(t.cell(2, 5), "");
    // A rule read without a Type is checked as an 11-bit frame.
    e.grids[0].table.set(2, 1, "2048");
    // The file gives no length, so a valid one is set to leave the identifier as the only fault.
    e.grids[0].table.set(4, 1, "1");
    EXPECT_FALSE(e.Controllo_dati());
    EXPECT_EQ(ui.last(), "Error row 1!! CobID must be between 0 and 2047");
}

// Reads a file with an unexpected root name, then saves it and inspects the result. The reader
// takes rows under whatever root it finds, but the writer uses its own name. A missing type stays
// empty here, where the transmit reader fills in 2.0A.
TEST_F(CanFixture, ReceiveReaderDefaultsAndWriting) {
    dir.write("CAN_Rec_Frames.xml",
              "<Anything><row COBID=\"7\" Dim=\"1\" Byte1=\"None\" Mnemonic=\"Druck \xC3\xBC\"/>"
              "<row Enable=\"N\" COBID=\"8\" TimeOut=\"55\"/></Anything>");
    ReceiveCAN_Editor e;
    e.Show();
    CellTable& t = e.grids[0].table;
    EXPECT_EQ(t.cell(1, 1), "Y");
    EXPECT_EQ(t.cell(5, 1), "0");
    EXPECT_EQ(t.cell(3, 1), "");
    EXPECT_EQ(t.cell(5, 2), "55");
    // Row 3 left blank: row 4 is neither checked nor written.
    fill(t, 4, rec({{2, "99"}}));
    ASSERT_TRUE(e.OK());
    pugi::xml_document doc;
    xml::load(doc, File_CAN_Rec_Frames);
    pugi::xml_node root = xml::first_node(doc);
    EXPECT_STREQ(root.name(), "Receive_Frames");
    std::string raw = read_file(File_CAN_Rec_Frames);
    // The file must begin directly with the root element, with no XML declaration before it.
    EXPECT_EQ(raw.substr(0, 16), "<Receive_Frames>");
    // The closing tag has 17 characters and the version comment 25, together 42, so nothing may
    // follow them, not even a line end.
    EXPECT_EQ(raw.substr(raw.size() - 42), "</Receive_Frames><!--SW_VERSION = 1.000-->");
    // Rows 1 and 2 are written, the disabled one included; row 4 is lost because blank row 3 ends
    // the list.
    EXPECT_EQ(std::distance(root.children().begin(), root.children().end()), 2);
    std::string names;
    for (auto a : root.first_child().attributes()) names += std::string(a.name()) + " ";
    EXPECT_EQ(names, "Enable COBID CAN_Type Dim TimeOut Byte1 Byte2 Byte3 Byte4 Byte5 Byte6 Byte7 Byte8 Mnemonic ");
    EXPECT_STREQ(root.first_child().attribute("Mnemonic").value(), "Druck \xC3\xBC");
    EXPECT_STREQ(root.first_child().attribute("Byte1").value(), "None");
}

TEST_F(CanFixture, TransmitWritesItsAttributesInOrder) {
    TransmitCAN_Editor e;
    e.Show();
    fill(e.grids[0].table, 1, snd({{17, "fan"}}));
    ASSERT_TRUE(e.OK());
    pugi::xml_document doc;
    xml::load(doc, File_CAN_Send_Frames);
    pugi::xml_node row = xml::first_node(doc).first_child();
    EXPECT_STREQ(xml::first_node(doc).name(), "Transmit_Frames");
    std::string got;
    for (auto a : row.attributes()) got += std::string(a.name()) + "=" + a.value() + " ";
    // Attributes follow the column order, and empty cells are still written as empty attributes.
    EXPECT_EQ(got,
              "Enable=Y COBID=536870911 CAN_Type=2.0B (29 bits) Dim=1 OnChange=N OnCMD=N OnTimer=Y Time=100 "
              "Byte1=2699 Byte2= Byte3= Byte4= Byte5= Byte6= Byte7= Byte8= Mnemonic=fan ");
}

// Outer blanks are ignored but case is not. Whatever isn't the exact 2.0A text counts as 29-bit,
// the empty text included.
TEST(CanType, OneReadingOfTheFrameFormat) {
    EXPECT_TRUE(CAN_Type_Is_11_Bit("2.0A (11 bits)"));
    EXPECT_TRUE(CAN_Type_Is_11_Bit("  2.0A (11 bits) "));
    EXPECT_FALSE(CAN_Type_Is_11_Bit("2.0B (29 bits)"));
    EXPECT_FALSE(CAN_Type_Is_11_Bit(""));
    EXPECT_FALSE(CAN_Type_Is_11_Bit("2.0a (11 bits)"));
}
