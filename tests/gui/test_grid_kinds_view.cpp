// The grid kinds on screen, offscreen: the cell editors (editable drop-down, the cell's own
// items, masked typing, the multi-line editor), check boxes of string grids, row height, cell
// hints, the double-click hook and a window's own button list.
#include "shell/ULanguage.h"
#include "shell/UComon.h"
#include "shell/ui/RuleEditorWindow.h"
#include "support/FakeUi.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

using namespace tvk;
using namespace tvk::test;

namespace {

enum Col { Num, Enable, Pick, List, Secret, Memo, Count };

CellTable make_table() {
    std::vector<ColumnSpec> cols(Count);
    cols[Pick].kind = CellKind::EditCombo;
    cols[Pick].items = Make_Items({"Alpha", "Beta"});
    cols[List].kind = CellKind::Combo;
    cols[List].items = Make_Items({"One", "Two"});
    cols[Secret].masked = true;
    cols[Secret].maxLength = 8;
    cols[Memo].multiLine = true;
    CellTable t(4, cols);
    t.set_check_cells(Enable);
    t.DefaultRowHeight = 44;
    t.reset_rule_rows(Enable);
    return t;
}

struct GridKindsView : ::testing::Test {
    CellTable table = make_table();
    std::vector<std::string> hints;

    QModelIndex at(GridView& v, int col, int row) { return v.cellModel()->index(row - 1, v.cellModel()->viewColumn(col)); }
    // Opens the cell's editor, lets change() work on it, and commits it as the end of an edit does.
    template <class Editor, class F>
    void edit(GridView& v, int col, int row, F change) {
        QModelIndex i = at(v, col, row);
        v.setCurrentIndex(i);
        v.edit(i);
        auto* e = qobject_cast<Editor*>(v.indexWidget(i));
        ASSERT_NE(e, nullptr) << col;
        change(e);
        v.itemDelegate()->setModelData(e, v.model(), i);
        v.closePersistentEditor(i);
        v.setCurrentIndex(at(v, Num, row));  // leaves the cell, so its editor goes
        QApplication::processEvents();
    }
};

}  // namespace

TEST_F(GridKindsView, CellEditorsOfEachKind) {
    GridView v(&table, &hints);
    v.show();
    // Editable drop-down: a list item or any typed text; the cell's own items where it has them.
    edit<QComboBox>(v, Pick, 1, [](QComboBox* b) {
        EXPECT_TRUE(b->isEditable());
        EXPECT_EQ(b->completer(), nullptr);  // typing is not completed to an item
        EXPECT_EQ(b->count(), 2);
        b->setEditText("typed");
    });
    EXPECT_EQ(table.cell(Pick, 1), "typed");
    table.at(Pick, 2).items = Make_Items({"Own"});
    edit<QComboBox>(v, Pick, 2, [](QComboBox* b) {
        ASSERT_EQ(b->count(), 1);
        EXPECT_EQ(b->itemText(0), "Own");
        b->setCurrentIndex(0);
    });
    EXPECT_EQ(table.cell(Pick, 2), "Own");
    // A drop-down list takes no typing.
    edit<QComboBox>(v, List, 1, [](QComboBox* b) {
        EXPECT_FALSE(b->isEditable());
        b->setCurrentIndex(1);
    });
    EXPECT_EQ(table.cell(List, 1), "Two");
    // A password cell is masked while it is typed, with its typing limit.
    edit<QLineEdit>(v, Secret, 1, [](QLineEdit* e) {
        EXPECT_EQ(e->echoMode(), QLineEdit::Password);
        EXPECT_EQ(e->maxLength(), 8);
        e->setText("secret");
    });
    EXPECT_EQ(table.cell(Secret, 1), "secret");
    EXPECT_EQ(v.model()->data(at(v, Secret, 1), Qt::DisplayRole).toString(), QString(6, QChar(0x2022)));
    // The multi-line editor gives back CR LF when the text was not changed, and keeps the form.
    table.set(Memo, 1, "l1\r\nl2");
    v.refresh();
    edit<QPlainTextEdit>(v, Memo, 1, [](QPlainTextEdit* e) { EXPECT_EQ(e->toPlainText(), "l1\nl2"); });
    EXPECT_EQ(table.cell(Memo, 1), "l1\r\nl2");
    edit<QPlainTextEdit>(v, Memo, 1, [](QPlainTextEdit* e) { e->appendPlainText("l3"); });
    EXPECT_EQ(table.cell(Memo, 1), "l1\r\nl2\r\nl3");
}

TEST_F(GridKindsView, CheckCellsRowHeightHintsAndDoubleClick) {
    GridView v(&table, &hints);
    v.resize(600, 300);
    v.show();
    QAbstractItemModel* m = v.model();
    // A string grid's own box: shown as a box without text, ticked by the user.
    EXPECT_EQ(m->data(at(v, Enable, 1), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_FALSE(m->data(at(v, Enable, 1), Qt::DisplayRole).isValid());
    EXPECT_TRUE(m->flags(at(v, Enable, 1)) & Qt::ItemIsUserCheckable);
    m->setData(at(v, Enable, 2), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_FALSE(table.at(Enable, 2).checked);
    EXPECT_TRUE(table.at(Enable, 2).text.empty());
    // Row height and the cell's own hint.
    EXPECT_EQ(v.rowHeight(0), 44);
    table.at(Pick, 3).hint = "pick one";
    EXPECT_EQ(m->data(at(v, Pick, 3), Qt::ToolTipRole).toString(), "pick one");
    EXPECT_FALSE(m->data(at(v, Pick, 2), Qt::ToolTipRole).isValid());
    // The double-click hook: handled cells open no editor, the others edit as before.
    std::vector<std::pair<int, int>> clicks;
    v.onCellDoubleClick = [&](int c, int r) {
        clicks.push_back({c, r});
        return c == Secret;
    };
    auto dbl = [&](int col, int row) {
        QPoint p = v.visualRect(at(v, col, row)).center();
        QMouseEvent press(QEvent::MouseButtonPress, p, v.viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent dc(QEvent::MouseButtonDblClick, p, v.viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(v.viewport(), &press);
        QApplication::sendEvent(v.viewport(), &dc);
        QApplication::processEvents();
    };
    dbl(Secret, 2);
    EXPECT_EQ(v.indexWidget(at(v, Secret, 2)), nullptr);
    dbl(List, 2);
    EXPECT_NE(v.indexWidget(at(v, List, 2)), nullptr);
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{Secret, 2}, {List, 2}}));
}

namespace {

class Scan : public RuleEditor {
public:
    std::vector<std::string> clicked;
    std::vector<std::pair<int, int>> picked;
    Scan() {
        grids.push_back({"ASG_Scan", make_table(), Enable, Pick, true});
        buttons = {{.name = "Btn_OK", .left = 16},
                   {.name = "Btn_Cancel", .left = 134},
                   {.name = "Btn_Scan", .left = 252, .width = 130, .caption = 103, .hint = 104},
                   {.name = "Btn_DelRow", .left = 400}};
    }
    void Set_Lang() override {
        const int cap[6] = {100, 101, 102, 103, 104, 105};
        const int hint[6] = {-1, -1, -1, -1, -1, -1};
        set_standard_texts(100, 101, cap, hint);
    }
    bool Controllo_dati() override { return true; }
    std::filesystem::path File() const override { return "/nonexistent/Scan.xml"; }
    void Button_Click(const std::string& name) override {
        clicked.push_back(name);
        grids[0].table.set(Pick, 1, "scanned");
    }
    bool Cell_Double_Click(int g, int col, int row) override {
        picked.push_back({col, row});
        (void)g;
        return true;
    }
};

class TFScan : public RuleEditorWindow {
public:
    TFScan() : RuleEditorWindow("TFScan", std::make_unique<Scan>()) {}
    Scan& core() { return static_cast<Scan&>(editor()); }
};

}  // namespace

TEST(GridKindsWindow, AWindowsOwnButtonList) {
    FakeUi ui;
    Reset_Shared_State();
    Load_Default_Texts();
    TFScan w;
    w.FormShow();
    w.show();
    EXPECT_TRUE(w.Btn_OK->isVisible());
    EXPECT_TRUE(w.Btn_DelRow->isVisible());
    EXPECT_EQ(w.Btn_DelRow->geometry(), QRect(400, 6, 110, 28));
    for (QPushButton* b : {w.Btn_InsRow, w.Btn_CopyRow, w.Btn_PasteRow}) EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
    QPushButton* scan = w.button("Btn_Scan");
    ASSERT_NE(scan, nullptr);
    EXPECT_TRUE(scan->isVisible());
    EXPECT_EQ(scan->geometry(), QRect(252, 6, 130, 28));
    EXPECT_EQ(scan->text().toStdString(), "OK");
    EXPECT_EQ(scan->toolTip().toStdString(), "Cancel");
    scan->click();
    EXPECT_EQ(w.core().clicked, (std::vector<std::string>{"Btn_Scan"}));
    EXPECT_EQ(w.grid(0)->model()->data(w.grid(0)->cellModel()->index(0, w.grid(0)->cellModel()->viewColumn(Pick))).toString(),
              "scanned");
    // The grid's double click reaches the core's hook.
    GridView* v = w.grid(0);
    ASSERT_TRUE(v->onCellDoubleClick);
    EXPECT_TRUE(v->onCellDoubleClick(Memo, 2));
    EXPECT_EQ(w.core().picked, (std::vector<std::pair<int, int>>{{Memo, 2}}));
    EXPECT_EQ(w.button("Btn_None"), nullptr);
}

TEST(GridKindsWindow, InsertAnswerShowsReadOnlyResetAndPositionRanges) {
    FakeUi ui;
    Reset_Shared_State();
    Load_Default_Texts();
    TFScan w;
    w.FormShow();
    GridView* v = w.grid(0);
    CellTable& t = w.editor().grids[0].table;
    auto editable = [&](int col, int row) {
        return bool(v->model()->flags(v->cellModel()->index(row - 1, v->cellModel()->viewColumn(col))) & Qt::ItemIsEditable);
    };
    // Delete frees the last row read-only; the next showing makes it editable again.
    ui.answers.push_back(Answer::Yes);
    t.Row = 1;
    w.Btn_DelRowClick();
    EXPECT_FALSE(editable(Pick, 3));
    w.FormShow();
    EXPECT_TRUE(editable(Pick, 3));
    // No to the overwrite question leaves the grid as it was.
    for (int r = 1; r <= 3; ++r) t.set(Pick, r, "p" + std::to_string(r));
    t.Row = 1;
    ui.answers.push_back(Answer::No);
    EXPECT_FALSE(w.editor().Insert_Row(0));
    w.Btn_InsRowClick();  // the window's button asks too (answer: No by default)
    EXPECT_EQ(t.cell(Pick, 1) + t.cell(Pick, 2) + t.cell(Pick, 3), "p1p2p3");
    EXPECT_EQ(ui.last(), "Row Already used. Do you want to overwrite the values?");
    // A position list by range offers no "None".
    t.column(List).items = Position_Range_Items(0, 2);
    v->refresh();
    QModelIndex i = v->cellModel()->index(0, v->cellModel()->viewColumn(List));
    v->setCurrentIndex(i);
    v->edit(i);
    auto* box = qobject_cast<QComboBox*>(v->indexWidget(i));
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(0), "0");
    EXPECT_EQ(box->itemText(2), "2");
}
