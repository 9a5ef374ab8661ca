// The IEC 61850 server variables: the checks in their order, the file as it stands, the defaults
// of a read row and a file with more variables than the list holds.
#include "editors/network/UIEC61850_Variables.h"
#include "support/EditorFixture.h"
#include "support/RuleCells.h"
#include "support/WellFormed.h"

#include <filesystem>

using namespace tvk;
using namespace tvk::test;

namespace {

// A row that passes all the checks. The cases below list only the cells that differ from it, so a
// failure can come only from those cells.
const Cells Valid_Variable = {{"Enable", "Y"},         {"Name", "Temp"},     {"Type", "Int"},
                              {"Length", "4"},         {"ReadOnly", "N"},    {"Position", "0"},
                              {"StartBit", ""},        {"Conversion", "None"}, {"MultiplicationFactor", "None"},
                              {"Swap", "N"},           {"SwapWord", "N"},    {"Mnemonic", ""}};

// The number goes into the name, so a test can tell which row it reads: V50 belongs in row 50 and
// V51 has no place in the list.
std::string variable_row(int i) {
    return "<row Enable=\"Y\" Name=\"V" + std::to_string(i) +
           "\" Type=\"Int\" Length=\"4\" ReadOnly=\"N\" Position=\"0\" StartBit=\"\" Conversion=\"None\" "
           "MultiplicationFactor=\"None\" Swap=\"N\" SwapWord=\"N\" Mnemonic=\"\"/>";
}

using IEC61850VariablesTest = EditorFixture;

}  // namespace

// Each case pairs its changed rows with the exact message expected. Where a row breaks two rules,
// as with Length 0 and Position 5000, the expected text shows which check comes first.
TEST_F(IEC61850VariablesTest, FirstFailingCheckGivesItsMessage) {
    const std::string length = "!! Length must be between 1 and 4";
    // The upper limit is left off because it depends on the row's Length: it is 1438 minus Length,
    // so 1437 for one byte and 1434 for four. A four-byte variable at 1434 fills bytes 1434 to
    // 1437, the last ones.
    const std::string position = "!! Position must be between 0 and ";
    struct Case {
        const char* name;
        // One entry per grid row, starting at row 1; an empty entry is the valid row unchanged.
        // This is why the case with {} before Length 5 expects its error in row 2.
        std::vector<Cells> rows;
        // The check's result is derived from this text too: an empty one means that it must return
        // true and show nothing.
        std::string expect;  // empty: passes
    } cases[] = {
        {"valid", {{}}, ""},
        {"length 0", {{{"Length", "0"}}}, "Error row 1" + length},
        {"length 5", {{}, {{"Length", "5"}}}, "Error row 2" + length},
        {"length of letters", {{{"Length", "four"}}}, "Error row 1" + length},
        {"length 1 at 1437", {{{"Length", "1"}, {"Position", "1437"}}}, ""},
        {"position 1438", {{{"Length", "1"}, {"Position", "1438"}}}, "Error row 1" + position + "1437"},
        {"position -1", {{{"Length", "1"}, {"Position", "-1"}}}, "Error row 1" + position + "1437"},
        {"length 4 at 1434 fits", {{{"Position", "1434"}}}, ""},
        {"length 4 at 1437 runs past the array", {{{"Position", "1437"}}}, "Error row 1" + position + "1434"},
        {"digital without start bit", {{{"Type", "Digital (Bit)"}}}, "Error row 1!! Start Bit must be Selected "},
        {"digital with start bit", {{{"Type", "Digital (Bit)"}, {"StartBit", "7"}}}, ""},
        {"int without start bit", {{{"Type", "Int"}}}, ""},
        {"empty conversion", {{{"Conversion", " "}}}, "Error row 1!! Conversion must be Selected "},
        {"empty factor", {{{"MultiplicationFactor", ""}}}, "Error row 1!! Molt. Factor must be a valid Float"},
        {"factor abc", {{{"MultiplicationFactor", "abc"}}}, "Error row 1!! Molt. Factor must be a valid Float"},
        {"factor none", {{{"MultiplicationFactor", " none "}}}, ""},
        {"factor with comma", {{{"MultiplicationFactor", "0,5"}}}, ""},
        {"factor with point", {{{"MultiplicationFactor", "2.5"}}}, ""},
        {"disabled bad row", {{{"Enable", "N"}, {"Length", "0"}, {"Position", "9999"}}}, ""},
        {"empty name ends the list", {{}, {{"Name", "  "}}, {{"Length", "0"}}}, ""},
        {"length before position", {{{"Length", "0"}, {"Position", "5000"}}}, "Error row 1" + length},
    };
    for (const auto& c : cases) {
        // A new editor per case keeps cells written for one case, such as a third row, from
        // reaching the next.
        IEC61850_Variables ed;
        ed.Set_Lang();
        ed.Show();
        fill_rules_by_attr(ed, 0, Valid_Variable, c.rows);
        // Anything shown while loading is dropped here, so that the messages counted below come
        // from the check alone.
        ui.messages.clear();
        EXPECT_EQ(ed.Controllo_dati(), c.expect.empty()) << c.name;
        EXPECT_EQ(ui.last(), c.expect) << c.name;
        if (!c.expect.empty()) {
            // Exactly one message proves that the check stops at the first failure instead of
            // reporting each bad row.
            ASSERT_EQ(ui.messages.size(), 1u) << c.name;
            EXPECT_EQ(ui.messages[0].icon, MsgIcon::Error) << c.name;
        }
    }
}

// First a file must survive loading and saving, then a sparse file replaces it in the same folder
// to show which cells get a default and which stay empty.
TEST_F(IEC61850VariablesTest, FileRoundTripDefaultsAndDisabledRows) {
    IEC61850_Variables ed;
    ed.Set_Lang();
    // The first row would fail on Length 0, Position 99999 and factor abc if it were enabled;
    // being disabled, it must still be kept with its values. Its name and mnemonic cover escaping:
    // & and < are written as entities, while > stays as it is.
    const std::string fixture =
        "<IEC61850_Variables><row Enable=\"N\" Name=\"Bad &amp; off\" Type=\"Int\" Length=\"0\" ReadOnly=\"Y\" "
        "Position=\"99999\" StartBit=\"\" Conversion=\"\" MultiplicationFactor=\"abc\" Swap=\"Y\" SwapWord=\"N\" "
        "Mnemonic=\"&lt;off>\"/>" +
        variable_row(2) + "</IEC61850_Variables><!--SW_VERSION = 1.000-->";
    expect_round_trip(ed, fixture, ui);

    // A row without Enable is enabled; without ReadOnly, Swap or SwapWord it shows "N"; any
    // other missing attribute leaves its cell empty. The root may have any name.
    dir.write("IEC61850_Variables.xml", "<Other><row Name=\"A\" Length=\"2\"/></Other>");
    // The same editor loads again, so the rows of the earlier fixture must give way to this file's
    // single row.
    ed.Show();
    EXPECT_TRUE(ui.messages.empty());
    const CellTable& t = ed.table();
    EXPECT_EQ(t.cell(ed.Col(0, "Enable"), 1), "Y");
    EXPECT_EQ(t.cell(ed.Col(0, "ReadOnly"), 1), "N");
    EXPECT_EQ(t.cell(ed.Col(0, "Swap"), 1), "N");
    EXPECT_EQ(t.cell(ed.Col(0, "SwapWord"), 1), "N");
    EXPECT_EQ(t.cell(ed.Col(0, "Position"), 1), "");
    EXPECT_EQ(t.cell(ed.Col(0, "Length"), 1), "2");
    EXPECT_EQ(t.cell(ed.Col(0, "Enable"), 2), "Y");   // a reset row
    // Column 0 carries the row number, and 50 is the last variable row.
    EXPECT_EQ(t.cell(0, 50), "50");
    // This size is what the position limits are counted from: 1438 less a Length of 4 gives 1434.
    EXPECT_EQ(ed.NByte_IN, 1438);
}

TEST_F(IEC61850VariablesTest, MoreVariablesThanTheListAreNotLostInSilence) {
    std::string xml = "<IEC61850_Variables>";
    // One variable more than the 50 rows of the list, the smallest file that overflows it.
    for (int i = 1; i <= 51; ++i) xml += variable_row(i);
    xml += "</IEC61850_Variables><!--SW_VERSION = 1.000-->";
    const auto file = dir.write("IEC61850_Variables.xml", xml);
    IEC61850_Variables ed;
    ed.Set_Lang();
    ed.Show();
    ASSERT_EQ(ui.errors().size(), 1u);
    EXPECT_NE(ui.last().find("not shown"), std::string::npos) << ui.last();
    EXPECT_EQ(ed.table().cell(2, 50), "V50");
    // Saving writes only what the grid holds, so the copy must be the file from before the save,
    // with its 51st row.
    ASSERT_TRUE(ed.OK());
    EXPECT_EQ(read_file(file.string() + ".bak"), xml);   // the 51st is kept in the copy
    EXPECT_EQ(read_file(file).find("V51"), std::string::npos);
    expect_well_formed(file);
}

// Headers and hints are counted differently: column 0 is the row number, so the hint of column n
// is at index n - 1. Start Bit is column 7 with hint 6, and Mnemonic is column 12 with hint 11.
TEST_F(IEC61850VariablesTest, TextsFollowTheirOwnIndices) {
    IEC61850_Variables ed;
    ed.Set_Lang();
    EXPECT_EQ(ed.texts.caption, "Set Variables Access for IEC61850");
    const CellTable& t = ed.table();
    EXPECT_EQ(t.column(7).header, "Start Bit");
    EXPECT_EQ(t.column(10).header, "Swap");
    EXPECT_EQ(t.column(12).header, "Mnemonic");
    ASSERT_EQ(ed.Hint_List().size(), 12u);
    EXPECT_EQ(ed.Hint_List()[11], "Insert the Description of IEC61850 Variable");
    EXPECT_EQ(ed.Hint_List()[6], "Select the bit to set in the Internal Data Array (Valid only for Digital (Bit))");
    EXPECT_EQ(ed.clientWidth, 1155);
    // The header row plus the 50 variable rows.
    EXPECT_EQ(t.RowCount(), 51);
}
