#pragma once
// What the window tests do to a grid as the user would: type into a cell through the view's
// model, and read the text a cell shows (cells by real column and table row).
#include "shell/ui/GridView.h"

#include <gtest/gtest.h>

#include <QString>
#include <string>

namespace tvk::test {

inline void type(GridView* v, int row, int realCol, const char* text) {
    auto* m = v->cellModel();
    ASSERT_GE(m->viewColumn(realCol), 0) << "column " << realCol << " is not shown";
    m->setData(m->index(row - 1, m->viewColumn(realCol)), QString::fromUtf8(text), Qt::EditRole);
}

inline std::string shown_text(GridView* v, int row, int realCol) {
    auto* m = v->cellModel();
    return m->index(row - 1, m->viewColumn(realCol)).data().toString().toStdString();
}

}  // namespace tvk::test
