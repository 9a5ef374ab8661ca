#include "shell/ULanguage.h"
#include "shell/UComon.h"
#include "shell/grid/RowHelpers.h"
#include "support/FakeUi.h"

#include <gtest/gtest.h>
#include <utility>

using namespace tvk;
using namespace tvk::test;

namespace {

// Rows 1..4; columns: 0 numbers, 1 Enable (check), 2 text, 3 hidden text.
CellTable make_acg() {
    std::vector<ColumnSpec> cols(4);
    cols[1].kind = CellKind::Check;
    cols[3].hidden = true;
    CellTable t(5, cols);
    t.reset_rule_rows(1);
    for (int r = 1; r <= 4; ++r) {
        t.set(2, r, "v" + std::to_string(r));
        t.set(3, r, "h" + std::to_string(r));
    }
    return t;
}

std::string row(const CellTable& t, int r) { return t.cell(1, r) + "|" + t.cell(2, r) + "|" + t.cell(3, r); }

struct GridTest : ::testing::Test {
    FakeUi ui;
    void SetUp() override {
        Reset_Shared_State();
        Load_Default_Texts();
    }
};

}  // namespace

TEST_F(GridTest, HiddenColumnsAreCountedAndMoved) {
    CellTable t = make_acg();
    EXPECT_EQ(t.ColCount(), 3);
    EXPECT_EQ(t.NumHiddenColumns(), 1);
    Delete_Row_ACG(2, t);
    EXPECT_EQ(row(t, 2), "Y|v3|h3");
    EXPECT_EQ(row(t, 4), "||");  // the cleared last row gets no "Y"
    EXPECT_EQ(t.cell(0, 4), "4");
}

TEST_F(GridTest, DeleteOfTheLastRowOnlyClearsIt) {
    CellTable t = make_acg();
    Delete_Row_ACG(4, t);
    EXPECT_EQ(row(t, 3), "Y|v3|h3");
    EXPECT_EQ(row(t, 4), "||");
}

TEST_F(GridTest, InsertAsksWhenTheLastRowIsInUse) {
    CellTable t = make_acg();
    Insert_Row_ACG(2, t, true);  // last row in use: the question is declined
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Row Already used. Do you want to overwrite the values?");
    EXPECT_EQ(row(t, 2), "Y|v2|h2");
    ui.answers.push_back(Answer::Yes);
    Insert_Row_ACG(2, t, false);
    EXPECT_EQ(row(t, 2), "||");
    EXPECT_EQ(row(t, 3), "Y|v2|h2");
    EXPECT_EQ(row(t, 4), "Y|v3|h3");
    t.set(2, 4, " ");
    t.set(3, 4, "");
    Insert_Row_ACG(4, t, true);  // a row of blanks and check boxes is not in use: no question
    EXPECT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(row(t, 4), "Y||");
}

TEST_F(GridTest, PasteRulesOfColumnGrids) {
    CellTable t = make_acg();
    Copy_Row_ACG(t, 1);
    EXPECT_EQ(Copied_Row, (std::vector<std::string>{"Y", "v1", "h1"}));
    Paste_Row_ACG(t, 2, false);
    EXPECT_EQ(ui.last(), "Error!!! Copy a valid row before Paste it");
    ui.answers.push_back(Answer::No);
    Paste_Row_ACG(t, 2, true);
    EXPECT_EQ(ui.last(), "Row Already used. Do you want to overwrite the values?");
    EXPECT_EQ(row(t, 2), "Y|v2|h2");
    ui.answers.push_back(Answer::Yes);
    Paste_Row_ACG(t, 2, true);
    EXPECT_EQ(row(t, 2), "Y|v1|h1");
    t.set(1, 3, "N");
    t.set(2, 3, "  ");
    t.set(3, 3, "");
    size_t before = ui.messages.size();
    Paste_Row_ACG(t, 3, true);  // only blanks and a check box: written at once
    EXPECT_EQ(ui.messages.size(), before);
    EXPECT_EQ(row(t, 3), "Y|v1|h1");
    CellTable other(3, std::vector<ColumnSpec>(3));
    Paste_Row_ACG(other, 1, true);
    EXPECT_EQ(ui.last(), "Error in the Copy values!!! Copy a valid row before Paste it");
}

TEST_F(GridTest, StringGridsMoveChecksAndReadOnlyFlags) {
    CellTable t(4, std::vector<ColumnSpec>(3));
    for (int r = 1; r <= 3; ++r) {
        t.at(1, r).hasCheck = true;
        t.at(1, r).checked = r != 2;
        t.set(2, r, "t" + std::to_string(r));
        t.at(2, r).readOnly = r == 3;
    }
    Delete_Row_ASG(1, t, true);
    EXPECT_FALSE(t.at(1, 1).checked);
    EXPECT_EQ(t.cell(2, 1), "t2");
    EXPECT_TRUE(t.at(2, 2).readOnly);
    EXPECT_TRUE(t.at(1, 3).checked);      // Check_First on the freed last row
    EXPECT_TRUE(t.at(2, 3).readOnly && t.at(1, 3).readOnly);
    EXPECT_EQ(t.cell(2, 3), "");
    Copy_Row_ASG(t, 2);
    EXPECT_EQ(Copied_Row, (std::vector<std::string>{"Y", "t3"}));
    EXPECT_EQ(Copied_Row_Is_Check, (std::vector<bool>{true, false}));
    t.set(2, 3, " ");
    Paste_Row_ASG(t, 3, true);            // blanks count as in use in a string grid
    EXPECT_EQ(ui.last(), "Row Already used. Do you want to overwrite the values?");
    EXPECT_EQ(t.cell(2, 3), " ");
    Insert_Row_ASG(1, t, false);          // last row in use: declined
    EXPECT_EQ(t.cell(2, 1), "t2");
    t.set(2, 3, "");
    Insert_Row_ASG(1, t, false);
    EXPECT_EQ(t.cell(2, 2), "t2");
    EXPECT_FALSE(t.at(1, 1).checked);
    EXPECT_FALSE(t.at(2, 1).readOnly);
}

TEST_F(GridTest, EnterJumpWalksVisibleColumns) {
    CellTable t = make_acg();
    char key = 13;
    t.Row = 1;
    t.Col = 1;
    Grid_Enter_Jump(t, key);
    EXPECT_EQ(key, 13);  // flag off: left to the grid
    Enable_Jump_Field_Tables = true;
    Grid_Enter_Jump(t, key);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(t.Col, 2);
    key = 13;
    Grid_Enter_Jump(t, key);  // column 3 is hidden: next row, column 1
    EXPECT_EQ(t.Col, 1);
    EXPECT_EQ(t.Row, 2);
    t.Row = 4;
    t.Col = 2;
    key = 13;
    Grid_Enter_Jump(t, key);
    EXPECT_EQ(t.Row, 1);
    EXPECT_EQ(t.Col, 1);
    // Another key is left alone; an Enter in the fixed column or row is swallowed, no move.
    key = 'a';
    Grid_Enter_Jump(t, key);
    EXPECT_EQ(key, 'a');
    EXPECT_EQ(t.Col, 1);
    for (auto [row, col] : {std::pair{2, 0}, std::pair{0, 2}}) {
        t.Row = row;
        t.Col = col;
        key = 13;
        Grid_Enter_Jump(t, key);
        EXPECT_EQ(key, 0);
        EXPECT_EQ(t.Row, row);
        EXPECT_EQ(t.Col, col);
    }
}

TEST_F(GridTest, AutoSizeOnlyOnHeaderWithTheFlag) {
    EXPECT_FALSE(Grid_DblClick_Auto_Size(0, 2));
    Double_Click_Auto_Size = true;
    EXPECT_TRUE(Grid_DblClick_Auto_Size(0, 2));
    EXPECT_FALSE(Grid_DblClick_Auto_Size(3, 2));
}

TEST(PositionItems, BuiltOnceAndShared) {
    ItemList a = Position_Items(2000);
    EXPECT_EQ(a->size(), 2001u);
    EXPECT_EQ(a->front(), "None");
    EXPECT_EQ(a->back(), "1999");
    EXPECT_EQ(a.get(), Position_Items(2000).get());
}
