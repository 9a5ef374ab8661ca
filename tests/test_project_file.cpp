/*
 * Drives a small rule editor through a fake user interface and a temporary folder, to pin how a
 * grid is loaded from, checked against and saved to an XML file. SampleEditor supplies the path,
 * the layout and the row check, while its base class loads in Show() and checks, then saves, in
 * OK(). Cells are filled after Show(), because Show() loads or resets the grid and would discard
 * earlier edits. Results are read from the file's bytes, from the cells and from the messages
 * gathered in ui.
 */
#include "platform/Error.h"
#include "platform/Xml.h"
#include "shell/ProjectFile.h"
#include "shell/RuleEditor.h"
#include "shell/ULanguage.h"
#include "shell/UComon.h"
#include "support/FakeUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace tvk;
using namespace tvk::test;

namespace {

// A small editor: Enable, CobID (key), Len; "Error row N!! bad length" when Len is not 0-8.
class SampleEditor : public RuleEditor {
public:
    std::filesystem::path file;
    explicit SampleEditor(std::filesystem::path f) : file(std::move(f)) {
        // Row 0 and column 0 hold no rule data: the layout names columns 1 to 3 and the check
        // starts at row 1, so six rows leave room for five rules.
        std::vector<ColumnSpec> cols(4);
        cols[1].kind = CellKind::Check;
        grids.push_back({"ACG", CellTable(6, cols), 1, 2});
    }
    void Set_Lang() override {}
    std::filesystem::path File() const override { return file; }
    const FileLayout* Layout() const override {
        // Static, so the returned pointer stays valid after the call. A row without Enable loads
        // as "Y", whereas a row without Len, which is not guarded, stops the load with an error.
        static const FileLayout layout{"Receive_Frames", "SW_VERSION = 1.000",
                                       {{{}, 0, 2, {{1, "Enable", true, "Y"}, {2, "CobID", true, std::nullopt},
                                                    {3, "Len", false, std::nullopt}}}}};
        return &layout;
    }
    bool Controllo_dati() override {
        const CellTable& t = grids[0].table;
        for (int r = 1; r < t.RowCount(); ++r) {
            // The key is trimmed, so a cell of blanks ends the check like an empty one. This comes
            // before the Enable test, so a disabled row with a blank key ends it too.
            if (Trim(t.cell(2, r)).empty()) break;
            if (!t.flag(1, r)) continue;
            int len = Str_To_Int(t.cell(3, r), -1);
            if (len < 0 || len > 8) return row_error("Error row ", r, "!! bad length");
        }
        return true;
    }
};

struct ProjectFileTest : ::testing::Test {
    TempDir dir;
    FakeUi ui;
    void SetUp() override {
        // The program keeps state outside the editors, so it is reset before each test; otherwise
        // what one test leaves behind would reach the next.
        Reset_Shared_State();
        Load_Default_Texts();
    }
};

}  // namespace

TEST_F(ProjectFileTest, WritesRawFormStoppingAtTheFirstBlankKey) {
    SampleEditor ed(dir / "f.xml");
    ed.Show();
    CellTable& t = ed.grids[0].table;
    t.set(2, 1, " 12 ");
    t.set(3, 1, "8");
    t.set(2, 2, "0x7FF");
    t.set(1, 2, "N");
    t.set(3, 2, "99");  // disabled: not checked, saved as is
    // Row 3 has no key, so saving ends there and this row 4 never reaches the file.
    t.set(2, 4, "lost");
    ASSERT_TRUE(ed.OK());
    EXPECT_EQ(read_file(dir / "f.xml"),
              "<Receive_Frames><row Enable=\"Y\" CobID=\" 12 \" Len=\"8\"/><row Enable=\"N\" CobID=\"0x7FF\" "
              "Len=\"99\"/></Receive_Frames><!--SW_VERSION = 1.000-->");
    // Loading again shows what was really saved: the blanks around 12 survive, and row 4, absent
    // from the file, is back to an empty key and the default Enable.
    ed.Show();
    EXPECT_EQ(t.cell(2, 1), " 12 ");
    EXPECT_EQ(t.cell(2, 4), "");
    EXPECT_EQ(t.cell(1, 4), "Y");
}

TEST_F(ProjectFileTest, CheckStopsAtTheFirstBadRow) {
    SampleEditor ed(dir / "f.xml");
    ed.Show();
    CellTable& t = ed.grids[0].table;
    t.set(2, 1, "1");
    t.set(3, 1, "12 ");
    t.set(2, 2, "2");
    t.set(3, 2, "x");
    // Row 1 ends the check, so the bad Len of row 2 gets no message, and the refusal comes before
    // anything is written.
    EXPECT_FALSE(ed.OK());
    EXPECT_EQ(ui.errors(), (std::vector<std::string>{"Error row 1!! bad length"}));
    EXPECT_FALSE(std::filesystem::exists(dir / "f.xml"));
}

TEST_F(ProjectFileTest, GuardedDefaultsAndUnguardedFailures) {
    // The root is Other instead of Receive_Frames and the rows still load, so its name does not
    // matter here. Row 3 lacks Len, which makes row 4 the proof that loading stopped.
    dir.write("f.xml",
              "<Other><row CobID=\"1\" Len=\"2\"/><row Enable=\"\" CobID=\"3\" Len=\"4\"/><row CobID=\"5\"/>"
              "<row CobID=\"6\" Len=\"7\"/></Other>");
    SampleEditor ed(dir / "f.xml");
    ed.Show();
    CellTable& t = ed.grids[0].table;
    EXPECT_EQ(t.cell(1, 1), "Y");    // absent Enable: default
    EXPECT_EQ(t.cell(1, 2), "");     // present but empty: empty
    EXPECT_EQ(t.cell(2, 3), "5");    // read before the unguarded attribute failed
    EXPECT_EQ(t.cell(2, 4), "");     // the load stopped there
    ASSERT_EQ(ui.errors().size(), 1u);
    EXPECT_NE(ui.errors()[0].find("Len"), std::string::npos);
}

TEST_F(ProjectFileTest, DamagedFileIsKeptAsBakWhenSavedOver) {
    auto f = dir.write("f.xml", "<Receive_Frames><row");
    SampleEditor ed(f);
    ed.Show();
    ASSERT_EQ(ui.errors().size(), 1u);
    EXPECT_EQ(ed.grids[0].table.cell(1, 1), "Y");  // the reset grid
    ed.grids[0].table.set(2, 1, "9");
    ed.grids[0].table.set(3, 1, "1");
    ASSERT_TRUE(ed.OK());
    // The backup holds the damaged bytes unchanged, so saving the new grid does not destroy what
    // could not be read.
    EXPECT_EQ(read_file(dir / "f.xml.bak"), "<Receive_Frames><row");
    EXPECT_NE(read_file(f).find("CobID=\"9\""), std::string::npos);
}

TEST_F(ProjectFileTest, FailedWriteKeepsTheEditsAndTheWindowOpen) {
    // The folder "gone" is not created, so the rule passes the check and the write itself fails.
    SampleEditor ed(dir / "gone" / "f.xml");
    ed.Show();
    ed.grids[0].table.set(2, 1, "9");
    ed.grids[0].table.set(3, 1, "1");
    EXPECT_FALSE(ed.OK());
    EXPECT_EQ(ui.errors().size(), 1u);
    EXPECT_EQ(ed.grids[0].table.cell(2, 1), "9");
}

TEST_F(ProjectFileTest, RowButtonsUseTheCopyFlagOfTheirGrid) {
    SampleEditor ed(dir / "f.xml");
    ed.Show();
    ed.grids[0].table.Row = 1;
    ed.Paste_Row(0);
    EXPECT_EQ(ui.last(), "Error!!! Copy a valid row before Paste it");
    ed.grids[0].table.set(2, 1, "5");
    ed.Copy_Row(0);
    EXPECT_TRUE(ed.grids[0].Do_Copy);
    // Showing the window again clears the copy flag, so a row copied earlier cannot be pasted into
    // the newly loaded grid.
    ed.Show();
    EXPECT_FALSE(ed.grids[0].Do_Copy);
    ed.grids[0].deleteTextIndex = 1500;
    ed.grids[0].table.Row = 3;
    ed.Delete_Row(0);
    EXPECT_EQ(ui.last(), "Row Already used. Do you want to overwrite the values?3");
}

TEST_F(ProjectFileTest, NonAsciiAndExtrasAndMoreRowsThanTheGrid) {
    // Seven elements for a grid of five rows. The literal is split before "C" because a
    // hexadecimal escape takes in every hexadecimal digit after it, and C is one.
    dir.write("f.xml",
              "<Receive_Frames extra=\"1\"><row CobID=\"Temp \xC2\xB0" "C\" Len=\"1\" Other=\"x\"/><unknown CobID=\"2\" Len=\"2\"/>"
              "<row CobID=\"3\" Len=\"3\"/><row CobID=\"4\" Len=\"4\"/><row CobID=\"5\" Len=\"5\"/><row CobID=\"6\" "
              "Len=\"6\"/><row CobID=\"7\" Len=\"7\"/></Receive_Frames>");
    SampleEditor ed(dir / "f.xml");
    ed.Show();
    CellTable& t = ed.grids[0].table;
    EXPECT_EQ(t.cell(2, 1), "Temp \xC2\xB0" "C");
    EXPECT_EQ(t.cell(2, 2), "2");  // any element name is a row
    EXPECT_EQ(t.cell(2, 5), "5");  // the grid holds five rows
    ASSERT_EQ(ui.errors().size(), 1u);
    EXPECT_NE(ui.errors()[0].find("more rows"), std::string::npos);
    ASSERT_TRUE(ed.OK());
    std::string written = read_file(dir / "f.xml");
    EXPECT_EQ(written.find("extra"), std::string::npos);
    EXPECT_EQ(written.find("Other"), std::string::npos);
    EXPECT_NE(written.find("Temp \xC2\xB0" "C"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir / "f.xml.bak"));  // the incomplete load kept the old file
}

TEST_F(ProjectFileTest, SectionsOfALayoutShareTheirParents) {
    struct Two : RuleEditor {
        std::filesystem::path file;
        Two(std::filesystem::path f) : file(std::move(f)) {
            grids.push_back({"A", CellTable(3, std::vector<ColumnSpec>(2)), -1, 1});
            grids.push_back({"B", CellTable(3, std::vector<ColumnSpec>(2)), -1, 1});
        }
        void Set_Lang() override {}
        bool Controllo_dati() override { return true; }
        std::filesystem::path File() const override { return file; }
        const FileLayout* Layout() const override {
            static const FileLayout l{"Root", "", {{{"Data", "In"}, 0, 1, {{1, "V"}}, true}, {{"Data", "Out"}, 1, 1, {{1, "V"}}, true}}};
            return &l;
        }
    } ed(dir / "two.xml");
    ed.Show();
    ed.grids[0].table.set(1, 1, "a");
    ed.grids[1].table.set(1, 1, "b");
    ASSERT_TRUE(ed.OK());
    // Both paths begin with Data, and the second section goes into the element the first one made
    // instead of a second Data.
    EXPECT_EQ(read_file(dir / "two.xml"), "<Root><Data><In><row V=\"a\"/></In><Out><row V=\"b\"/></Out></Data></Root>");
    dir.write("two.xml", "<Root><Data><In><row V=\"z\"/></In></Data></Root>");
    // In is loaded before the missing Out is reported, so its value is in the grid despite the
    // error.
    ed.Show();
    EXPECT_EQ(ed.grids[0].table.cell(1, 1), "z");
    ASSERT_EQ(ui.errors().size(), 1u);  // the required section "Out" is missing
    EXPECT_NE(ui.errors()[0].find("Out"), std::string::npos);
}
