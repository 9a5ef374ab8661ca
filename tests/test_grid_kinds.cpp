// The grid kinds of the rule editors on the cell table: check boxes of their own in string
// grids, per-cell items and hints, position ranges, Insert Row's answer, the end rule of
// enabled rows, the multi-line editor's line breaks and Show's reset of read-only cells.
#include "shell/ProjectFile.h"
#include "shell/RowListEditor.h"
#include "shell/RuleEditor.h"
#include "shell/ULanguage.h"
#include "shell/UComon.h"
#include "shell/grid/RowHelpers.h"
#include "support/FakeUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace tvk;
using namespace tvk::test;

namespace {

struct GridKinds : ::testing::Test {
    FakeUi ui;
    void SetUp() override {
        Reset_Shared_State();
        Load_Default_Texts();
    }
};

// A string grid of 4 rules: column 1 Enable (a box per cell), 2 name, 3 a second box, 4 hidden text.
CellTable make_asg() {
    std::vector<ColumnSpec> cols(5);
    cols[4].hidden = true;
    CellTable t(5, cols);
    t.set_check_cells(1);
    t.set_check_cells(3);
    t.reset_rule_rows(1);
    return t;
}

std::string asg_row(const CellTable& t, int r) {
    return t.value(1, r) + "|" + t.value(2, r) + "|" + t.value(3, r) + "|" + t.value(4, r);
}

// The editor of one string grid, saved through a layout.
class Boxes : public RuleEditor {
public:
    std::filesystem::path file;
    explicit Boxes(std::filesystem::path f) : file(std::move(f)) {
        grids.push_back({"ASG_Boxes", make_asg(), 1, 2, true});
    }
    void Set_Lang() override {}
    bool Controllo_dati() override { return true; }
    std::filesystem::path File() const override { return file; }
    const FileLayout* Layout() const override {
        static const FileLayout l{"Boxes", "SW_VERSION = 1.000",
                                  {{.path = {}, .grid = 0, .keyCol = 2,
                                    .attrs = {{1, "Enable", true, "Y"}, {2, "Name"}, {3, "Read"}, {4, "Hidden"}}}}};
        return &l;
    }
};

}  // namespace

TEST_F(GridKinds, CheckCellsOfStringGridsAreClearedMovedCopiedReadAndWrittenAsYN) {
    TempDir dir;
    Boxes e(dir / "Boxes.xml");
    CellTable& t = e.grids[0].table;
    // Reset: Enable ticked, the other box not, texts empty.
    EXPECT_EQ(asg_row(t, 1), "Y||N|");
    t.at(3, 1).checked = true;
    t.set(2, 1, "a");
    t.set(4, 1, "h1");
    t.at(1, 2).checked = false;
    t.set(2, 2, "b");
    ASSERT_NO_THROW(e.Save());
    EXPECT_EQ(read_file(dir / "Boxes.xml"),
              "<Boxes><row Enable=\"Y\" Name=\"a\" Read=\"Y\" Hidden=\"h1\"/>"
              "<row Enable=\"N\" Name=\"b\" Read=\"N\" Hidden=\"\"/></Boxes><!--SW_VERSION = 1.000-->");

    Boxes back(dir / "Boxes.xml");
    back.Show();
    const CellTable& b = back.grids[0].table;
    EXPECT_EQ(asg_row(b, 1), "Y|a|Y|h1");
    EXPECT_EQ(asg_row(b, 2), "N|b|N|");
    EXPECT_EQ(asg_row(b, 3), "Y||N|");
    EXPECT_TRUE(b.at(1, 1).text.empty());  // the tick lives in the box, not in the text

    // Copy row 1, paste it over row 3 (hidden column included); move it by delete and insert.
    back.grids[0].table.Row = 1;
    back.Copy_Row(0);
    EXPECT_EQ(Copied_Row, (std::vector<std::string>{"Y", "a", "Y", "h1"}));
    EXPECT_EQ(Copied_Row_Is_Check, (std::vector<bool>{true, false, true, false}));
    back.grids[0].table.Row = 3;
    back.Paste_Row(0);
    EXPECT_EQ(asg_row(b, 3), "Y|a|Y|h1");
    ui.answers.push_back(Answer::Yes);
    back.grids[0].table.Row = 1;
    back.Delete_Row(0);
    EXPECT_EQ(asg_row(b, 1), "N|b|N|");
    EXPECT_EQ(asg_row(b, 2), "Y|a|Y|h1");
    EXPECT_EQ(asg_row(b, 4), "Y||N|");  // the freed last row: Check_First
}

TEST_F(GridKinds, ShowGivesEveryCellItsColumnsReadOnlyStateAgain) {
    TempDir dir;
    Boxes e(dir / "Boxes.xml");
    e.grids[0].table.column(4).readOnly = true;
    ui.answers.push_back(Answer::Yes);
    e.grids[0].table.Row = 1;
    e.Delete_Row(0);
    const CellTable& t = e.grids[0].table;
    ASSERT_TRUE(t.at(2, 4).readOnly);  // Delete_Row_ASG locks the freed row
    e.Show();
    for (int r = 1; r < t.RowCount(); ++r) {
        EXPECT_FALSE(t.at(2, r).readOnly) << r;
        EXPECT_TRUE(t.at(4, r).readOnly) << r;
    }
}

TEST_F(GridKinds, InsertRowTellsWhetherItWentAhead) {
    struct Case {
        bool stringGrid;
        bool lastInUse;
        Answer answer;
        bool inserted;
    } cases[] = {
        {false, false, Answer::No, true}, {false, true, Answer::No, false}, {false, true, Answer::Yes, true},
        {true, false, Answer::No, true},  {true, true, Answer::No, false},  {true, true, Answer::Yes, true},
    };
    for (const auto& c : cases) {
        std::vector<ColumnSpec> cols(3);
        if (!c.stringGrid) cols[1].kind = CellKind::Check;
        CellTable t(4, cols);
        if (c.stringGrid) t.set_check_cells(1);
        t.reset_rule_rows(1);
        for (int r = 1; r <= 3; ++r) t.set(2, r, r < 3 || c.lastInUse ? "v" + std::to_string(r) : "");
        const CellTable before = t;
        ui.answers.clear();
        ui.answers.push_back(c.answer);
        bool done = c.stringGrid ? Insert_Row_ASG(1, t, true) : Insert_Row_ACG(1, t, true);
        EXPECT_EQ(done, c.inserted) << c.stringGrid << c.lastInUse;
        if (!done)
            for (int r = 1; r <= 3; ++r) EXPECT_EQ(t.cell(2, r), before.cell(2, r));
        else
            EXPECT_EQ(t.cell(2, 2), "v1");
    }
    EXPECT_FALSE(Insert_Row_ACG(0, *std::make_unique<CellTable>(3, std::vector<ColumnSpec>(2)), true));
}

TEST_F(GridKinds, CellItemsAndHintsGoWithTheirRow) {
    std::vector<ColumnSpec> cols(3);
    cols[2].kind = CellKind::EditCombo;
    cols[2].items = Make_Items({"a", "b"});
    CellTable t(4, cols);
    t.reset_rule_rows(-1);
    const ItemList own = Make_Items({"x"});
    t.set(1, 2, "k2");
    t.at(2, 2).items = own;
    t.at(2, 2).hint = "row two";
    EXPECT_EQ(t.items_of(2, 1), cols[2].items);
    EXPECT_EQ(t.items_of(2, 2), own);
    EXPECT_TRUE(t.is_combo(2));
    Delete_Row_ACG(1, t);
    EXPECT_EQ(t.items_of(2, 1), own);
    EXPECT_EQ(t.at(2, 1).hint, "row two");
    EXPECT_EQ(t.items_of(2, 2), cols[2].items);
    EXPECT_TRUE(Insert_Row_ACG(1, t, false));
    EXPECT_EQ(t.items_of(2, 2), own);
    EXPECT_EQ(t.at(2, 2).hint, "row two");
    EXPECT_EQ(t.items_of(2, 1), cols[2].items);
    EXPECT_TRUE(t.at(2, 1).hint.empty());
}

TEST_F(GridKinds, PositionRangesHaveNoNone) {
    EXPECT_EQ(*Position_Range_Items(0, 3), (std::vector<std::string>{"0", "1", "2", "3"}));
    EXPECT_EQ(*Position_Range_Items(5, 6), (std::vector<std::string>{"5", "6"}));
    EXPECT_TRUE(Position_Range_Items(2, 1)->empty());
    EXPECT_EQ(Position_Range_Items(0, 3), Position_Range_Items(0, 3));  // built once
    EXPECT_EQ(Position_Items(2)->front(), "None");                      // the old form stays
}

TEST_F(GridKinds, TheListEndsAtTheFirstEnabledRowWithABlankKey) {
    std::vector<ColumnSpec> cols(3);
    cols[1].kind = CellKind::Check;
    CellTable t(6, cols);
    t.reset_rule_rows(1);
    // rows: 1 enabled "a"; 2 disabled blank; 3 disabled "c"; 4 enabled blank; 5 enabled "e".
    const char* keys[] = {"", "a", "", "c", " ", "e"};
    const char* en[] = {"", "Y", "N", "N", "Y", "Y"};
    for (int r = 1; r <= 5; ++r) {
        t.set(1, r, en[r]);
        t.set(2, r, keys[r]);
    }
    auto end_of = [&](KeyEnd e, int enableCol) {
        int r = 1;
        while (r < t.RowCount() && !key_ends_list(t, 2, r, e, enableCol)) ++r;
        return r;
    };
    EXPECT_EQ(end_of(KeyEnd::Blank, 1), 2);
    EXPECT_EQ(end_of(KeyEnd::Empty, 1), 2);
    EXPECT_EQ(end_of(KeyEnd::Enabled_Blank, 1), 4);
    EXPECT_EQ(end_of(KeyEnd::Enabled_Blank, -1), 2);  // no Enable column: every row counts

    // A string grid's own box counts as its Enable, and the writer stops at the same row.
    CellTable s = make_asg();
    s.set(2, 1, "a");
    s.at(1, 2).checked = false;
    s.set(2, 3, "c");
    pugi::xml_document doc;
    write_rows(doc.append_child("R"), s, 2, {{2, "Name"}}, KeyEnd::Enabled_Blank, 1);
    int n = 0;
    for (auto row : doc.child("R").children("row")) (void)row, ++n;
    EXPECT_EQ(n, 3);
}

TEST_F(GridKinds, MultiLineEditorGivesBackTheCellsOwnLineBreaks) {
    struct Case {
        const char* cell;
        const char* edited;   // what the editor holds, "\n" line ends
        const char* result;
    } cases[] = {
        {"a\r\nb", "a\nb", "a\r\nb"},        // unchanged: CR LF stays
        {"a\rb\r\nc", "a\nb\nc", "a\rb\r\nc"},  // unchanged mixed form stays as it was
        {"a\nb", "a\nb", "a\nb"},
        {"a\r\nb", "a\nb\nc", "a\r\nb\r\nc"},  // changed: the cell's form
        {"a\nb", "a\nx", "a\nx"},
        {"a\rb", "a\nb2", "a\rb2"},
        {"one", "one\ntwo", "one\r\ntwo"},     // a cell without breaks: CR LF
        {"", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Multi_Line_Result(c.cell, c.edited), c.result) << c.cell;
    EXPECT_EQ(Multi_Line_Shown("a\r\nb\rc\nd"), "a\nb\nc\nd");
}

TEST_F(GridKinds, AOneGridStringEditorKeepsItsBoxesThroughTheFile) {
    TempDir dir;
    const std::filesystem::path file = dir / "List.xml";
    struct List : RowListEditor {
        using RowListEditor::RowListEditor;
        bool Controllo_dati() override { return true; }
    };
    List e(ListEditorSpec{.gridName = "ASG_List",
                          .ruleRows = 3,
                          .keyCol = 2,
                          .enableCol = 1,
                          .keyEnd = KeyEnd::Enabled_Blank,
                          .root = "List",
                          .file = &file,
                          .columns = {Fixed_Column(30), Check_Column(40, "Enable"), Text_Column(80, "Name")},
                          .stringGrid = true});
    dir.write("List.xml", "<List><row Enable=\"N\" Name=\"\"/><row Name=\"b\"/><row Enable=\"Y\" Name=\"c\"/></List>");
    e.Show();
    const CellTable& t = e.table();
    EXPECT_TRUE(t.at(1, 1).hasCheck);
    EXPECT_EQ(t.value(1, 1), "N");
    EXPECT_EQ(t.value(1, 2), "N");  // an absent check attribute reads "N"
    EXPECT_EQ(t.value(1, 3), "Y");
    EXPECT_EQ(e.List_End(), 4);     // the disabled rows with blank keys do not end it
    ASSERT_NO_THROW(e.Save());
    EXPECT_EQ(read_file(file), "<List><row Enable=\"N\" Name=\"\"/><row Enable=\"N\" Name=\"b\"/>"
                               "<row Enable=\"Y\" Name=\"c\"/></List><!--SW_VERSION = 1.000-->");
}
