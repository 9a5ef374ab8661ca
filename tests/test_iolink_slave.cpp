/*
 * Exercises the IO-Link slave editor without a real window: cells are set directly in its three
 * grids, an edit, row command or OK is triggered, and the cells, messages and saved XML are
 * examined. The grids cover process data input, process data output and variables. Positions are
 * computed from the lengths of the enabled process data rows, Controllo_dati checks the lists, and
 * OK writes the file that Show reads back. Setting a cell through its table does not start a
 * recalculation, so tests call Cell_Edited or the compile method themselves. One test of
 * Format_Numbers stands apart, because messages use it to insert their values.
 */
#include "core/UIOLinkSlave.h"
#include "platform/Xml.h"
#include "shell/TextFormat.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"
#include "support/FakeUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <iterator>

using namespace tvk;
using namespace tvk::test;
using E = IOLinkSlaveEditor;

namespace {

// Every test starts with a newly made editor whose configuration folder is empty, so Show finds no
// file and leaves blank rows that are already enabled.
struct IOLinkSlaveTest : ::testing::Test {
    TempDir dir;
    FakeUi ui;
    std::unique_ptr<E> ed;

    void SetUp() override {
        // Texts and file paths are global and must be in place before the editor is created and
        // shown. Set_Files comes after Conf_Dir because File_IOLink_Slave follows that folder.
        Reset_Shared_State();
        Load_Default_Texts();
        Conf_Dir = dir.path();
        Set_Files();
        ed = std::make_unique<E>();
        ed->Show();
    }
    CellTable& in() { return ed->ACG_ProcessData_In(); }
    CellTable& out() { return ed->ACG_ProcessData_Out(); }
    CellTable& var() { return ed->ACG_Variable(); }

    static void pd_row(CellTable& t, int r, const std::string& length) {
        // The values follow the column order and grid columns count from 1, hence cells[c - 1].
        // Length is blank here and filled in below; Position and the columns after it are left as
        // they were.
        const char* cells[] = {"Y", "Item", "", "1", "0", "1000"};
        for (int c = E::PD_Enable; c <= E::PD_UnitCode; ++c) t.set(c, r, cells[c - 1]);
        t.set(E::PD_Length, r, length);
    }
    static void var_row(CellTable& t, int r, const std::string& index) {
        // Fifteen values, one for each column from Enable to Mnemonic. A new column in that range
        // needs a value here, or the loop reads past the array. The default value 5 fits the 8-bit
        // length, so the row passes the checks as it stands.
        const char* cells[] = {"Y", "", "Par", "Read Write", "8", "1", "0", "1000", "5", "100", "0", "100", "0", "", ""};
        for (int c = E::V_Enable; c <= E::V_Mnemonic; ++c) t.set(c, r, cells[c - 1]);
        t.set(E::V_Index, r, index);
    }
    // One valid row in each list; the input items total 12 bits, the output items 17.
    void valid_config() {
        pd_row(in(), 1, "12");
        pd_row(out(), 1, "9");
        pd_row(out(), 2, "8");
        var_row(var(), 1, "100");
    }
    // Gives the first message of a check run, or an empty string if the data pass. A refusal
    // without a message returns its own marker, so it cannot be mistaken for success.
    std::string first_error() {
        ui.messages.clear();
        bool ok = ed->Controllo_dati();
        if (ok) return "";
        return ui.messages.empty() ? "(no message)" : ui.messages.front().text;
    }
};

// ---- positions --------------------------------------------------------------------------

struct PosCase {
    // The three lists run in parallel, one entry per grid row, and must have the same length.
    std::vector<std::string> lengths;
    std::vector<std::string> enables;
    std::vector<std::string> expected;   // "pos/bit", or "-" for a row that keeps what it showed
};

TEST_F(IOLinkSlaveTest, PositionCompileTable) {
    // A row starts where the enabled lengths above it end: position is the total divided by 8, the
    // bit is the remainder. In the first case row 2 starts at 12, giving 1/4; row 3 is disabled
    // and adds nothing, so row 4 starts at 12 + 5 = 17, giving 2/1.
    const PosCase cases[] = {
        {{"12", "5", "8", "3"}, {"Y", "Y", "N", "Y"}, {"0/0", "1/4", "-", "2/1"}},
        {{"8", "", "4"}, {"Y", "Y", "Y"}, {"0/0", "-", "1/0"}},               // the walk goes past a gap
        {{"abc", "4", " "}, {"Y", " y ", "Y"}, {"0/0", "0/0", "0/4"}},        // not a number adds 0
        {{"-12", "4"}, {"Y", "Y"}, {"0/0", "-1/-4"}},                         // truncation toward zero
        {{"0x10", "1", "7", "1"}, {"Y", "Y", "Y", ""}, {"0/0", "2/0", "2/1", "-"}},
    };
    for (const auto& c : cases) {
        // Cases differ in length, so rows left from the previous one have to be cleared or they
        // would join the new total.
        in().reset_rule_rows(E::PD_Enable);
        for (size_t i = 0; i < c.lengths.size(); ++i) {
            int r = static_cast<int>(i) + 1;
            in().set(E::PD_Length, r, c.lengths[i]);
            in().set(E::PD_Enable, r, c.enables[i]);
            // The marker text shows whether a row was written at all: a skipped row keeps it,
            // which a blank cell could not prove.
            in().set(E::PD_Position, r, "old");
            in().set(E::PD_StartBit, r, "old");
        }
        ed->Compile_Input_Pos_Bit();
        for (size_t i = 0; i < c.expected.size(); ++i) {
            int r = static_cast<int>(i) + 1;
            std::string got = in().cell(E::PD_Position, r) + "/" + in().cell(E::PD_StartBit, r);
            EXPECT_EQ(got, c.expected[i] == "-" ? "old/old" : c.expected[i]) << "row " << r << " of " << c.lengths[0];
        }
    }
}

TEST_F(IOLinkSlaveTest, LengthEditRecompilesAndFillsEmptyScaling) {
    // These cells are set without an edit event, so nothing is computed until Cell_Edited is
    // called. That makes it possible to see which rows and grids a single edit reaches.
    in().set(E::PD_Length, 1, "12");
    out().set(E::PD_Length, 1, "3");
    in().set(E::PD_Length, 2, "4");
    in().set(E::PD_Gradient, 2, "2,5");
    ed->Cell_Edited(E::PD_In, E::PD_Length, 2);
    // Row 1 takes 12 bits, so row 2 starts at byte 1, bit 4. Positions are renewed for the whole
    // grid, while the missing scaling values are filled only in the edited row.
    EXPECT_EQ(in().cell(E::PD_Position, 2), "1");
    EXPECT_EQ(in().cell(E::PD_StartBit, 2), "4");
    EXPECT_EQ(in().cell(E::PD_Gradient, 2), "2,5");   // kept
    EXPECT_EQ(in().cell(E::PD_Offset, 2), "0");
    EXPECT_EQ(in().cell(E::PD_UnitCode, 2), "1000");
    EXPECT_EQ(in().cell(E::PD_Gradient, 1), "");      // only the edited row
    EXPECT_EQ(out().cell(E::PD_Position, 1), "");     // only the edited grid

    ed->Cell_Edited(E::PD_Out, E::PD_Length, 5);      // an empty Length fills too
    EXPECT_EQ(out().cell(E::PD_Gradient, 5), "1");
    EXPECT_EQ(out().cell(E::PD_Position, 1), "0");

    // Switching off row 1 removes its 12 bits from the total, so row 2 moves to the start.
    in().set(E::PD_Enable, 1, "N");
    ed->Cell_Edited(E::PD_In, E::PD_Enable, 1);
    EXPECT_EQ(in().cell(E::PD_Position, 2), "0");

    var().set(E::V_Length, 1, "8");
    ed->Cell_Edited(E::Var, E::V_Length, 1);
    EXPECT_EQ(var().cell(E::V_Gradient, 1), "");      // nothing is computed in the variables grid
}

TEST_F(IOLinkSlaveTest, DeleteRowRecompilesOnYesOnly) {
    pd_row(in(), 1, "12");
    pd_row(in(), 2, "4");
    pd_row(in(), 3, "4");
    ed->Compile_Input_Pos_Bit();
    // Delete_Row takes the row from the grid's current selection. The first call has no queued
    // answer and counts as No, so the data must still be there.
    in().Row = 1;
    ed->Delete_Row(E::PD_In);   // answered No
    EXPECT_EQ(in().cell(E::PD_Length, 1), "12");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Are you sure to delete the Row number 1");
    ui.answers.push_back(Answer::Yes);
    ed->Delete_Row(E::PD_In);
    // The later rows move up, and the positions are computed again: the new first row has 4 bits,
    // so the second starts at byte 0, bit 4.
    EXPECT_EQ(in().cell(E::PD_Length, 1), "4");
    EXPECT_EQ(in().cell(E::PD_Position, 2), "0");
    EXPECT_EQ(in().cell(E::PD_StartBit, 2), "4");
}

TEST_F(IOLinkSlaveTest, RowCopiedFromVariablesCannotBePastedIntoProcessData) {
    var_row(var(), 1, "100");
    var().Row = 1;
    // The copied row remembers the grid it came from, since the columns of variables and process
    // data differ. A paste into the other kind is refused before any cell changes.
    ed->Copy_Row(E::Var);
    in().Row = 1;
    ed->Paste_Row(E::PD_In);
    EXPECT_EQ(ui.last(), "Error!!! Copy a valid row before Paste it");
    EXPECT_EQ(in().cell(E::PD_Name, 1), "");
}

// ---- checks -----------------------------------------------------------------------------

struct BadCell {
    // One cell to spoil in an otherwise valid configuration. The grid number is used directly as
    // an index into ed->grids.
    int grid, col, row;
    std::string text;
    std::string message;   // "" when the value passes
};

TEST_F(IOLinkSlaveTest, ChecksTableFirstMessage) {
    // Output rows are reported as row 2 because valid_config fills two of them and the second is
    // spoiled, which also shows that the check goes past the first row.
    const std::string in_ = "Error row 1!! [Process Data Input] ", out_ = "Error row 2!! [Process Data Output] ",
                      v = "Error row 1!! [Variables] ", gradientForm = "Gradient must be 0 or, without its sign, above "
                                                                      "0.00001 and below 1000000000000000 (the forms an "
                                                                      "IODD file takes)";
    // Most limits are tried just outside the range and again, in the passing block, on the edge.
    // Some values hit a second rule: a length of 65 lies within 1 to 256 but exceeds the 64-bit
    // item limit, and a default of 256 is an integer but too large for 8 bits, where 255 is the
    // highest.
    const BadCell cases[] = {
        {E::PD_In, E::PD_Name, 1, "  ", in_ + "Name Cannot be Empty"},
        {E::PD_In, E::PD_Length, 1, "0", in_ + "Length must be between 1 and 256"},
        {E::PD_In, E::PD_Length, 1, "257", in_ + "Length must be between 1 and 256"},
        {E::PD_In, E::PD_Length, 1, "12 ", in_ + "Length must be between 1 and 256"},
        {E::PD_In, E::PD_Length, 1, "65", in_ + "Length must be at most 64 bits, the widest item an IODD file can describe"},
        {E::PD_In, E::PD_Gradient, 1, "abc", in_ + "Gradient must be a valid float value"},
        {E::PD_In, E::PD_Gradient, 1, "0.000001", in_ + gradientForm},
        {E::PD_In, E::PD_Gradient, 1, "-2e15", in_ + gradientForm},
        {E::PD_In, E::PD_Offset, 1, "1.5", in_ + "Offset must be a valid integer value"},
        {E::PD_In, E::PD_Offset, 1, "3000000000", in_ + "Offset must be a valid integer value"},
        {E::PD_In, E::PD_UnitCode, 1, "999", in_ + "Unit Code must be between 1000 and 65535"},
        {E::PD_In, E::PD_Description, 1, "a\tb", in_ + "Name and Description may hold printable characters only"},
        {E::PD_Out, E::PD_Name, 2, "", out_ + "Name Cannot be Empty"},
        {E::PD_Out, E::PD_Length, 2, "x", out_ + "Length must be between 1 and 256"},
        {E::PD_Out, E::PD_Gradient, 2, "1,2,3", out_ + "Gradient must be a valid float value"},
        {E::PD_Out, E::PD_Offset, 2, "", out_ + "Offset must be a valid integer value"},
        {E::PD_Out, E::PD_UnitCode, 2, "65536", out_ + "Unit Code must be between 1000 and 65535"},
        {E::PD_Out, E::PD_Name, 2, "\xC3\x28", out_ + "Name and Description may hold printable characters only"},
        {E::Var, E::V_Index, 1, "59", v + "Index must be between 60 and 65535"},
        {E::Var, E::V_Index, 1, "65536", v + "Index must be between 60 and 65535"},
        {E::Var, E::V_Name, 1, "", v + "Name Cannot be Empty"},
        {E::Var, E::V_Access, 1, "", v + "Access Cannot be Empty"},
        {E::Var, E::V_Access, 1, "read only", v + "Access Cannot be Empty"},
        {E::Var, E::V_Length, 1, "0", v + "Length must be between 1 and 256"},
        {E::Var, E::V_Length, 1, "100", v + "Length must be at most 64 bits, the widest variable an IODD file can describe"},
        {E::Var, E::V_Gradient, 1, "abc", v + "Gradient must be a valid float value"},
        {E::Var, E::V_Gradient, 1, "1e-6", v + gradientForm},
        {E::Var, E::V_Offset, 1, "abc", v + "Offset must be a valid integer value"},
        {E::Var, E::V_UnitCode, 1, "70000", v + "Unit Code must be between 1000 and 65535"},
        {E::Var, E::V_DefaultValue, 1, "1.5", v + "Default Value must be a valid integer value"},
        {E::Var, E::V_DefaultValue, 1, "-1", v + "Default Value must fit the Length: 0 or 1 for 1 bit, else from 0 to 2^Length - 1"},
        {E::Var, E::V_DefaultValue, 1, "256", v + "Default Value must fit the Length: 0 or 1 for 1 bit, else from 0 to 2^Length - 1"},
        {E::Var, E::V_PositionRead, 1, "1", "Error row 1!! [Variables] Position Read must be between 2 and  1399"},
        {E::Var, E::V_PositionRead, 1, "1400", "Error row 1!! [Variables] Position Read must be between 2 and  1399"},
        {E::Var, E::V_StartBitRead, 1, " ", v + "Start Read Bit Cannot be Empty"},
        {E::Var, E::V_PositionWrite, 1, "2", "Error row 1!! [Variables] Position Write must be between 3 and 1399"},
        {E::Var, E::V_StartBitWrite, 1, "", v + "Start Write Bit Cannot be Empty"},
        {E::Var, E::V_Name, 1, "line\nbreak", v + "Name and Description may hold printable characters only"},
        // values that pass
        {E::Var, E::V_PositionRead, 1, "2", ""},
        {E::Var, E::V_PositionRead, 1, "1399", ""},
        {E::Var, E::V_PositionWrite, 1, "3", ""},
        {E::Var, E::V_Index, 1, "60", ""},
        {E::Var, E::V_Index, 1, "0xFFFF", ""},
        {E::Var, E::V_UnitCode, 1, "1000", ""},
        {E::Var, E::V_Offset, 1, "-2147483648", ""},
        {E::Var, E::V_Gradient, 1, "0,5", ""},
        {E::Var, E::V_Gradient, 1, "0.5", ""},
        {E::Var, E::V_DefaultValue, 1, "255", ""},
        {E::PD_In, E::PD_Gradient, 1, "0.00002", ""},
        {E::PD_In, E::PD_Gradient, 1, "0", ""},
        {E::PD_In, E::PD_Name, 1, "Größe <&> \"1\"", ""},
    };
    for (const auto& c : cases) {
        // No file has been saved, so Show empties the grids and removes the previous case's bad
        // cell before the valid rows are set again.
        ed->Show();
        valid_config();
        ed->grids[static_cast<size_t>(c.grid)].table.set(c.col, c.row, c.text);
        EXPECT_EQ(first_error(), c.message) << "grid " << c.grid << " column " << c.col << " text '" << c.text << "'";
        // Checking stops at the first problem, so the user is not shown a chain of messages for
        // one mistake.
        EXPECT_LE(ui.messages.size(), 1u);
    }
}

TEST_F(IOLinkSlaveTest, OneBitItemsCarryNoGradientSoAnyNumberPasses) {
    valid_config();
    var().set(E::V_Length, 1, "1");
    var().set(E::V_DefaultValue, 1, "1");
    // At 8 bits this value would be refused for its form, like 1e-6 in the table above. With a
    // length of 1 it only has to be a number.
    var().set(E::V_Gradient, 1, "1e-9");
    pd_row(in(), 2, "1");
    in().set(E::PD_Gradient, 2, "1e30");
    EXPECT_EQ(first_error(), "");
    // One bit holds 0 or 1, so 2 is the smallest default that is too large. The gradients set
    // above are still there and raise no message.
    var().set(E::V_DefaultValue, 1, "2");
    EXPECT_EQ(first_error(), "Error row 1!! [Variables] Default Value must fit the Length: 0 or 1 for 1 bit, else from 0 to 2^Length - 1");
}

TEST_F(IOLinkSlaveTest, ListWideChecks) {
    valid_config();
    // 0x64 is 100, so the duplicate is found by comparing numbers, not the typed text. Disabling
    // the row ends the conflict, because only enabled variables claim an index.
    var_row(var(), 2, "0x64");   // the same index as row 1
    EXPECT_EQ(first_error(), "Error row 2!! [Variables] Index is already used by another enabled variable");
    var().set(E::V_Enable, 2, "N");
    EXPECT_EQ(first_error(), "");

    // Each item is within the 64-bit limit, but 5 x 64 = 320 exceeds the total. Without the fifth
    // the sum is exactly 256, which is still accepted.
    for (int r = 1; r <= 5; ++r) pd_row(in(), r, "64");   // 320 bits
    EXPECT_EQ(first_error(), "Error!! [Process Data Input] The enabled items must not exceed 256 bits in total (the largest IO-Link process data)");
    in().set(E::PD_Enable, 5, "N");
    var().set(E::V_PositionRead, 1, "32");
    EXPECT_EQ(first_error(), "");

    out().reset_rule_rows(E::PD_Enable);
    // 256 items of one bit make 256 bits, which the total allows, so only the limit on the number
    // of items can refuse this list.
    for (int r = 1; r <= 256; ++r) pd_row(out(), r, "1");
    EXPECT_EQ(first_error(), "Error!! [Process Data Output] At most 255 items can be enabled");
}

TEST_F(IOLinkSlaveTest, DisabledRowsAndRowsAfterTheListAreNotChecked) {
    valid_config();
    // The length is out of range and the name is blank, yet the row is disabled and must not raise
    // a message. It is still saved as typed, so the user does not lose a row by switching it off.
    pd_row(in(), 2, "999");
    in().set(E::PD_Enable, 2, "N");
    in().set(E::PD_Name, 2, "");
    // An empty Index ends the variables list, unlike an empty Length in process data, which is
    // merely passed over. Row 3 is therefore neither checked nor written.
    var().set(E::V_Index, 2, "");          // the variable list ends here
    var_row(var(), 3, "1");                // invalid, below the end
    EXPECT_EQ(first_error(), "");
    ASSERT_TRUE(ed->OK());
    pugi::xml_document doc;
    xml::load(doc, File_IOLink_Slave);
    pugi::xml_node input = doc.child("IOLinkSlave").child("Process_Data").child("Process_Data_Input");
    pugi::xml_node second = input.first_child().next_sibling();
    EXPECT_STREQ(second.attribute("Enable").value(), "N");
    EXPECT_STREQ(second.attribute("Length").value(), "999");
    // A single variable is stored, which confirms that saving stops at the same row as checking.
    EXPECT_EQ(std::distance(doc.child("IOLinkSlave").child("Variables").begin(), doc.child("IOLinkSlave").child("Variables").end()), 1);
}

TEST_F(IOLinkSlaveTest, FormatTextsOfALanguageFileCannotMisuseTheNumbers) {
    valid_config();
    var().set(E::V_PositionRead, 1, "0");
    // The text comes from a language file, so it may hold any placeholder and is not given to
    // printf. The values 1, 2 and 1399 fill the number places in turn, the width in %5d has no
    // effect, %s, %n and %x stay as plain text, and the fourth %d stays because no value is left.
    Lang_Texts[1801] = "Zeile %d: %s %n %x Lesen zwischen %d und %5d %d%%";
    EXPECT_EQ(first_error(), "Zeile 1: %s %n %x Lesen zwischen 2 und 1399 %d%");
}

TEST(FormatNumbers, PutsValuesInByPosition) {
    struct Case {
        std::string fmt;
        std::string expected;
    } cases[] = {
        {"Error row %d!! between %d and  %d", "Error row 7!! between -2 and  1399"},
        {"%i/%u/%-3d", "7/-2/1399"},
        {"no numbers", "no numbers"},
        {"100%% %d", "100% 7"},
        {"%", "%"},
        {"trailing %", "trailing %"},
        {"%s%p%d", "%s%p7"},
    };
    // Each format gets the same three values and may use fewer. %u prints -2 with its sign, a lone
    // percent sign is kept, and %s and %p use up no value, so the %d after them still receives 7.
    for (const auto& c : cases) EXPECT_EQ(Format_Numbers(c.fmt, {7, -2, 1399}), c.expected) << c.fmt;
}

// ---- file -------------------------------------------------------------------------------

TEST_F(IOLinkSlaveTest, EmptyGridsWriteEmptySections) {
    ASSERT_TRUE(ed->OK());
    // A blank row that only shows Y in Enable is not saved, so the sections stay empty. They are
    // still written, and the version comment follows the root element.
    EXPECT_EQ(read_file(File_IOLink_Slave),
              "<IOLinkSlave><Variables/><Process_Data><Process_Data_Input/><Process_Data_Output/></Process_Data>"
              "</IOLinkSlave><!--SW_VERSION = 1.000-->");
}

TEST_F(IOLinkSlaveTest, SaveAndLoadKeepTheCellsAsTyped) {
    valid_config();
    // The check accepts the comma and the blanks, and saving must not tidy them: the file keeps
    // the text as it was typed.
    in().set(E::PD_Gradient, 1, " 0,5 ");
    // This does not match the computed start of 0. It has to come back as 7, which shows that
    // neither saving nor loading recalculates positions.
    in().set(E::PD_Position, 1, "7");
    in().set(E::PD_Mnemonic, 1, "Wärme Ω");
    var().set(E::V_Access, 1, "Read Only");
    var().set(E::V_Mnemonic, 1, "温度");
    ASSERT_TRUE(ed->OK());
    pugi::xml_document doc;
    xml::load(doc, File_IOLink_Slave);
    std::string names;
    // The attribute names are joined in file order, so a renamed, missing or moved attribute fails
    // the comparison.
    for (pugi::xml_attribute a : doc.child("IOLinkSlave").child("Variables").first_child().attributes()) names += std::string(a.name()) + " ";
    EXPECT_EQ(names, "Enable Index Name Access Length Gradient Offset UnitCode DefaultValue PositionRead StartBitRead "
                     "PositionWrite StartBitWrite Description Mnemonic ");
    names.clear();
    for (pugi::xml_attribute a : doc.child("IOLinkSlave").child("Process_Data").child("Process_Data_Output").first_child().attributes())
        names += std::string(a.name()) + " ";
    EXPECT_EQ(names, "Enable Name Length Gradient Offset UnitCode Position StartBit Description Mnemonic ");

    // A second editor loads the saved file and is compared cell by cell with the first, over three
    // rows: the filled ones and a blank one after them.
    auto again = std::make_unique<E>();
    again->Show();
    for (int g = 0; g < 3; ++g)
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c < ed->grids[static_cast<size_t>(g)].table.TotalColumns(); ++c)
                EXPECT_EQ(again->grids[static_cast<size_t>(g)].table.cell(c, r), ed->grids[static_cast<size_t>(g)].table.cell(c, r))
                    << g << "/" << r << "/" << c;
}

TEST_F(IOLinkSlaveTest, LoadingDefaults) {
    // The first variable has no Enable attribute and is shown as Y, whereas an attribute that is
    // present but empty stays empty. An access word in the wrong letter case is not recognised and
    // leaves the cell blank.
    dir.write("IOLink_Slave.xml",
              "<IOLinkSlave><Variables><row Index=\"60\" Access=\"read only\"/><row Enable=\"\" Index=\"61\" "
              "Access=\"Write Only\"/></Variables><Process_Data><Process_Data_Output><row Length=\"8\" "
              "Position=\"9\" StartBit=\"3\"/></Process_Data_Output></Process_Data></IOLinkSlave>");
    ed->Show();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(var().cell(E::V_Enable, 1), "Y");
    EXPECT_EQ(var().cell(E::V_Access, 1), "");
    EXPECT_EQ(var().cell(E::V_Enable, 2), "");
    EXPECT_EQ(var().cell(E::V_Access, 2), "Write Only");
    EXPECT_EQ(out().cell(E::PD_Position, 1), "9");   // shown as stored, not recompiled
    EXPECT_EQ(out().cell(E::PD_StartBit, 1), "3");
    EXPECT_EQ(in().cell(E::PD_Length, 1), "");
    // The stored row has no name, which would be reported in place of Access, so one is given. The
    // output row lacks a name as well and is disabled for the same reason.
    var().set(E::V_Name, 1, "X");
    out().set(E::PD_Enable, 1, "N");
    EXPECT_EQ(first_error(), "Error row 1!! [Variables] Access Cannot be Empty");
}

TEST_F(IOLinkSlaveTest, DamagedFileShowsTheErrorAndResetGrids) {
    // The elements are never closed, so the parser rejects the file. The index typed below must
    // vanish too: after a failed load the grids hold blank enabled rows, not a mix of old and new
    // data.
    dir.write("IOLink_Slave.xml", "<IOLinkSlave><Variables>");
    var().set(E::V_Index, 1, "70");
    ed->Show();
    ASSERT_EQ(ui.errors().size(), 1u);
    EXPECT_NE(ui.errors()[0].find("not valid XML"), std::string::npos);
    EXPECT_EQ(var().cell(E::V_Index, 1), "");
    EXPECT_EQ(var().cell(E::V_Enable, 1), "Y");
}

TEST_F(IOLinkSlaveTest, FailedWriteKeepsTheWindowOpen) {
    // The folder is never created, so the data pass the checks and the write itself fails. OK
    // reports this with one error and returns false, and the typed cells remain for another try.
    Conf_Dir = dir.path() / "gone";
    Set_Files();
    valid_config();
    EXPECT_FALSE(ed->OK());
    EXPECT_EQ(ui.errors().size(), 1u);
    EXPECT_EQ(var().cell(E::V_Index, 1), "100");
}

TEST_F(IOLinkSlaveTest, TextsAndGrids) {
    EXPECT_EQ(ed->texts.caption, "IO-Link Slave Set Access");
    ASSERT_EQ(ed->texts.buttons.size(), 6u);
    EXPECT_EQ(ed->texts.buttons[0].hint, "");                         // only Copy and Paste show hints
    EXPECT_EQ(ed->texts.buttons[4].hint, "Copy all Fields of the Selected Row");
    EXPECT_EQ(var().column(E::V_StartBitWrite).header, "Start Bit Write");
    EXPECT_EQ(in().column(E::PD_Description).header, "Description");
    // The hint counts match the attributes written for each row: 15 for a variable and 10 for a
    // process data item. A new column needs its hint as well.
    EXPECT_EQ(ed->grids[E::Var].hints.size(), 15u);
    EXPECT_EQ(ed->grids[E::PD_Out].hints.size(), 10u);
    EXPECT_EQ(ed->grids[E::PD_Out].hints[8], "Insert the Description of Process Data");
    EXPECT_EQ(ed->grids[E::PD_In].tabCaption, "Process Data - Input");
    EXPECT_EQ(ed->grids[E::PD_In].groupCaption, "Process Data");
    EXPECT_EQ(ed->grids[E::Var].tabCaption, "Variables");
    // One heading row plus 512 data rows, the same limit that the loader of the IODD generator
    // applies to a section.
    EXPECT_EQ(in().RowCount(), 513);
    EXPECT_TRUE(in().column(E::PD_Position).readOnly);
    EXPECT_EQ(ed->clientWidth, 1300);
    // The check allows positions up to one less than this, which is where the 1399 in the messages
    // comes from.
    EXPECT_EQ(ed->Max_Byte_Read, 1400);
}

}  // namespace
