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

TEST_F(EnterJump, EnterThatEndsAnEditMovesToTheNextCellWhenTheSettingIsOn) {
    struct Case {
        bool jump;
        int col, row;         // the edited cell
        int nextCol, nextRow; // the current cell afterwards
    } cases[] = {
        {true, 1, 1, 2, 1},
        {true, 3, 3, 1, 1},   // last column of the last row: back to row 1
        {false, 1, 2, 1, 2},  // setting off: Enter only ends the edit
    };
    GridView view(&table, &hints);
    view.show();
    for (const auto& c : cases) {
        Enable_Jump_Field_Tables = c.jump;
        type_and_enter(view, c.col, c.row, "12");
        EXPECT_EQ(table.cell(c.col, c.row), "12");
        EXPECT_EQ(table.Col, c.nextCol) << c.col << "," << c.row;
        EXPECT_EQ(table.Row, c.nextRow) << c.col << "," << c.row;
    }
}
