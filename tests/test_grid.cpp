#include "shell/ProjectFile.h"
#include "shell/ULanguage.h"
#include "shell/UComon.h"
#include "shell/grid/RowHelpers.h"
#include "support/FakeUi.h"

#include <gtest/gtest.h>
#include <functional>
#include <sstream>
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

namespace {

// Columns: 0 numbers, 1 Enable (check), 2 key text, 3 text, 4 drop-down.
CellTable lazy_table(int rows) {
    std::vector<ColumnSpec> cols(5);
    cols[1].kind = CellKind::Check;
    cols[3].readOnly = true;
    cols[4].kind = CellKind::Combo;
    return CellTable(rows, cols);
}

// Gives every row memory of its own without changing a cell.
void store_every_row(CellTable& t) {
    for (int r = 0; r < t.RowCount(); ++r) t.at(0, r);
}

std::string saved(const CellTable& t) {
    pugi::xml_document doc;
    std::vector<AttrBinding> bindings;
    for (int c = 0; c < t.TotalColumns(); ++c) bindings.push_back({c, "c" + std::to_string(c)});
    write_rows(doc.append_child("rows"), t, 2, bindings, KeyEnd::Empty);
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw);
    return out.str();
}

void expect_same_cells(const CellTable& a, const CellTable& b, const std::string& what) {
    ASSERT_EQ(a.RowCount(), b.RowCount()) << what;
    for (int r = 0; r < a.RowCount(); ++r) {
        EXPECT_EQ(a.row_blank(r), b.row_blank(r)) << what << " row " << r;
        for (int c = 0; c < a.TotalColumns(); ++c) {
            const Cell& x = a.at(c, r);
            const Cell& y = b.at(c, r);
            EXPECT_TRUE(x.text == y.text && x.hasCheck == y.hasCheck && x.checked == y.checked &&
                        x.readOnly == y.readOnly && x.color == y.color && x.items == y.items && x.hint == y.hint)
                << what << " row " << r << " col " << c << ": \"" << x.text << "\" / \"" << y.text << "\"";
        }
    }
    EXPECT_EQ(saved(a), saved(b)) << what;
}

}  // namespace

// A row that was never written reads, checks and saves as a row whose cells all have memory,
// whatever happened to the table before.
TEST_F(GridTest, RowsWithoutMemoryReadAndSaveAsStoredOnes) {
    const ItemList own = Make_Items({"a", "b"});
    struct Step {
        const char* what;
        std::function<void(CellTable&)> apply;
    } steps[] = {
        {"grown before any reset", [](CellTable& t) { t.SetRowCount(8); }},
        {"string-grid boxes in Enable", [](CellTable& t) { t.set_check_cells(1); }},
        {"coloured column", [](CellTable& t) { t.set_column_color(3, 0x102030); }},
        {"reset", [](CellTable& t) { t.reset_rule_rows(1); }},
        {"loaded rows", [](CellTable& t) {
             t.set(2, 1, "k1");
             t.set(1, 1, "N");
             t.set(2, 2, "k2");
             t.set(1, 2, "Y");
         }},
        {"ticks from the texts", [](CellTable& t) { t.checks_from_texts(); }},
        {"own items and hint", [&](CellTable& t) {
             t.at(4, 2).items = own;
             t.at(4, 2).hint = "two";
         }},
        {"insert in row 1", [](CellTable& t) { Insert_Row_ASG(1, t, true); }},
        {"delete row 2", [](CellTable& t) { Delete_Row_ACG(2, t); }},
        {"copy and paste", [](CellTable& t) {
             Copy_Row_ASG(t, 1);
             Paste_Row_ASG(t, 5, true);
         }},
        {"second reset", [](CellTable& t) { t.reset_rule_rows(1); }},
        {"shrunk and grown", [](CellTable& t) {
             t.SetRowCount(4);
             t.SetRowCount(10);
         }},
        {"third reset", [](CellTable& t) { t.reset_rule_rows(1); }},
    };
    CellTable lazy = lazy_table(5), stored = lazy_table(5);
    store_every_row(stored);
    for (const Step& s : steps) {
        s.apply(lazy);
        s.apply(stored);
        store_every_row(stored);
        expect_same_cells(lazy, stored, s.what);
    }
    // What the steps left, read from the rows as they are (through a const table: reading
    // gives no row memory).
    const CellTable& left = lazy;
    EXPECT_EQ(left.cell(0, 9), "9");
    EXPECT_TRUE(left.is_checked(1, 9));
    EXPECT_EQ(left.at(3, 9).color, 0u);          // rows added after the colouring come plain
    EXPECT_EQ(left.at(3, 3).color, 0x102030u);
    EXPECT_EQ(left.at(4, 2).hint, "two");         // a cell's own hint moved with its row and stays
    EXPECT_TRUE(left.row_stored(2));
    EXPECT_FALSE(left.row_stored(3));            // a reset row that reads as the blanks has no memory
}
