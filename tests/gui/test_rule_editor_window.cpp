// One small editor on the window base, offscreen: show, edit, OK and Cancel.
#include "GridInput.h"
#include "shell/ULanguage.h"
#include "shell/UComon.h"
#include "shell/ui/RuleEditorWindow.h"
#include "support/FakeUi.h"
#include "support/TempDir.h"

#include <QTabWidget>
#include <gtest/gtest.h>

using namespace tvk;
using namespace tvk::test;

namespace {

class Frames : public RuleEditor {
public:
    std::filesystem::path file;
    explicit Frames(std::filesystem::path f) : file(std::move(f)) {
        std::vector<ColumnSpec> cols(4);
        cols[1].kind = CellKind::Check;
        cols[3].kind = CellKind::Combo;
        cols[3].items = Position_Items(16);
        // The table is built from cols as it stands now, so kinds and items must be set before
        // this line. The nine rows include the header row 0, which leaves rows 1 to 8 for rules.
        grids.push_back({"ACG_In", CellTable(9, cols), 1, 2});
        grids.push_back({"ACG_Out", CellTable(9, cols), 1, 2});
        clientWidth = 700;
        clientHeight = 337;
    }
    void Set_Lang() override {
        const int cap[6] = {103, 104, 103, 104, 103, 104};
        const int hint[6] = {-1, -1, -1, -1, -1, -1};
        set_standard_texts(100, 101, cap, hint);
        grids[0].tabCaption = "In";
        grids[1].tabCaption = "Out";
    }
    std::filesystem::path File() const override { return file; }
    const FileLayout* Layout() const override {
        // Static because the caller gets its address. The number after each tag is the grid's
        // index; column 0 has no entry and so is not saved.
        static const FileLayout l{"Frames", "SW_VERSION = 1.000",
                                  {{{"In"}, 0, 2, {{1, "Enable", true, "Y"}, {2, "Id"}, {3, "Pos"}}},
                                   {{"Out"}, 1, 2, {{1, "Enable", true, "Y"}, {2, "Id"}, {3, "Pos"}}}}};
        return &l;
    }
    // Stops at the first bad row. An empty Id ends a grid's list, so rows below it are not
    // checked; a row that is switched off is passed over whatever its Id.
    bool Controllo_dati() override {
        for (size_t g = 0; g < grids.size(); ++g) {
            const CellTable& t = grids[g].table;
            for (int r = 1; r < t.RowCount(); ++r) {
                if (Trim(t.cell(2, r)).empty()) break;
                if (!t.flag(1, r)) continue;
                // Text that is no number becomes -1 and fails the same test as a real negative.
                // The bounds are inclusive: 0x7FF is 2047 and passes, 0x800 is 2048 and is
                // refused.
                int id = Str_To_Int(t.cell(2, r), -1);
                if (id < 0 || id > 2047) return row_error("Error row ", r, "!! Id out of range");
            }
        }
        return true;
    }
};

class TFFrames : public RuleEditorWindow {
public:
    explicit TFFrames(std::filesystem::path f) : RuleEditorWindow("TFFrames", std::make_unique<Frames>(std::move(f))) {}
};

struct EditorWindowTest : ::testing::Test {
    TempDir dir;
    FakeUi ui;
    void SetUp() override {
        Reset_Shared_State();
        SW_Code = "QX24124";
        Load_Default_Texts();
    }
};

}  // namespace

TEST_F(EditorWindowTest, ShowEditOkAndCancel) {
    TFFrames w(dir / "frames.xml");
    w.FormShow();
    EXPECT_EQ(w.windowTitle().toStdString(), "Create New Configuration");
    EXPECT_EQ(w.pages()->count(), 2);
    EXPECT_EQ(w.pages()->tabText(1).toStdString(), "Out");
    EXPECT_EQ(w.size(), QSize(700, 337));
    EXPECT_EQ(w.grid(0)->cellModel()->rowCount(), 8);
    EXPECT_EQ(w.grid(0)->cellModel()->data(w.grid(0)->cellModel()->index(0, 0), Qt::DisplayRole).toString(), "1");

    // type() takes the row and then the column, while cell() takes the column first: this fills
    // cell(2, 1), the Id of rule 1.
    type(w.grid(0), 1, 2, "0x800");
    w.Btn_OKClick();
    EXPECT_EQ(ui.errors(), (std::vector<std::string>{"Error row 1!! Id out of range"}));
    EXPECT_FALSE(std::filesystem::exists(dir / "frames.xml"));
    EXPECT_EQ(w.result(), 0);

    type(w.grid(0), 1, 2, "0x7FF");
    type(w.grid(1), 1, 2, "5");
    type(w.grid(1), 1, 3, "15");
    w.Btn_OKClick();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // Enable is Y though no step here set it, so rows start switched on. Of the eight rows in each
    // grid just the filled one is written, and the Id keeps its typed hex form.
    EXPECT_EQ(read_file(dir / "frames.xml"),
              "<Frames><In><row Enable=\"Y\" Id=\"0x7FF\" Pos=\"\"/></In><Out><row Enable=\"Y\" Id=\"5\" Pos=\"15\"/></Out>"
              "</Frames><!--SW_VERSION = 1.000-->");

    w.FormShow();
    type(w.grid(0), 1, 2, "9");
    w.reject();  // Cancel
    EXPECT_NE(read_file(dir / "frames.xml").find("0x7FF"), std::string::npos);
    // Showing the window again reads the file back, which discards the 9 typed before Cancel.
    w.FormShow();
    EXPECT_EQ(w.editor().grids[0].table.cell(2, 1), "0x7FF");
}

TEST_F(EditorWindowTest, RowButtonsActOnTheShownTab) {
    TFFrames w(dir / "frames.xml");
    w.FormShow();
    type(w.grid(1), 1, 2, "7");
    w.pages()->setCurrentIndex(1);
    w.editor().grids[1].table.Row = 1;
    w.Btn_CopyRowClick();
    w.editor().grids[1].table.Row = 2;
    w.Btn_PasteRowClick();
    EXPECT_EQ(w.editor().grids[1].table.cell(2, 2), "7");
    w.pages()->setCurrentIndex(0);
    // Both grids have identical columns, yet the paste is refused: the origin of the copied row
    // counts, not its shape.
    w.editor().grids[0].table.Row = 1;
    w.Btn_PasteRowClick();  // copied from the other grid: refused
    EXPECT_EQ(ui.last(), "Error!!! Copy a valid row before Paste it");
    EXPECT_EQ(w.editor().grids[0].table.cell(2, 1), "");
}
