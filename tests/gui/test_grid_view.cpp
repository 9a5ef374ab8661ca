// The grid widget over a cell table, offscreen: Enter moves to the next cell when the setting is on.
#include "shell/UComon.h"
#include "shell/ui/GridView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace tvk;

namespace {

struct EnterJump : ::testing::Test {
    CellTable table{4, std::vector<ColumnSpec>(4)};
    std::vector<std::string> hints;
    void SetUp() override { Enable_Jump_Field_Tables = true; }
    void TearDown() override { Enable_Jump_Field_Tables = false; }

    // Types text into the cell (column, row) and ends the edit with Enter.
    void type_and_enter(GridView& view, int col, int row, const char* text) {
        table.Col = col;
        table.Row = row;
        view.syncCursor();
        view.edit(view.currentIndex());
        auto* editor = qobject_cast<QLineEdit*>(view.indexWidget(view.currentIndex()));
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(editor, &press);
        QApplication::processEvents();
    }
};

}  // namespace

TEST_F(EnterJump, EnterThatEndsAnEditMovesToTheNextCell) {
    GridView view(&table, &hints);
    view.show();
    type_and_enter(view, 1, 1, "12");
    EXPECT_EQ(table.cell(1, 1), "12");
    EXPECT_EQ(table.Col, 2);
    EXPECT_EQ(table.Row, 1);
    type_and_enter(view, 3, 3, "last");  // last column of the last row: back to row 1
    EXPECT_EQ(table.cell(3, 3), "last");
    EXPECT_EQ(table.Col, 1);
    EXPECT_EQ(table.Row, 1);
}

TEST_F(EnterJump, WithTheSettingOffEnterOnlyEndsTheEdit) {
    Enable_Jump_Field_Tables = false;
    GridView view(&table, &hints);
    view.show();
    type_and_enter(view, 1, 2, "7");
    EXPECT_EQ(table.cell(1, 2), "7");
    EXPECT_EQ(table.Col, 1);
    EXPECT_EQ(table.Row, 2);
}
