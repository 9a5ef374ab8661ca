#pragma once
// A configuration folder with its project file paths, the built-in texts and the test double
// of the desktop, for tests of one editor core.
#include "shell/ULanguage.h"
#include "shell/UComon.h"
#include "shell/grid/CellTable.h"
#include "support/FakeUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tvk::test {

struct EditorFixture : ::testing::Test {
    TempDir dir;
    FakeUi ui;
    void SetUp() override {
        Reset_Shared_State();
        Load_Default_Texts();
        Conf_Dir = dir.path();
        Set_Files();
    }
};

// Rules for a grid: count copies of the cells of columns 1, 2, ...
struct RuleBlock {
    int count;
    std::vector<std::string> cells;
};

// Fills rows 1, 2, ... of the grid with the blocks.
inline void fill_rules(CellTable& t, const std::vector<RuleBlock>& blocks) {
    int r = 1;
    for (const auto& b : blocks)
        for (int i = 0; i < b.count; ++i, ++r)
            for (size_t c = 0; c < b.cells.size(); ++c) t.set(static_cast<int>(c) + 1, r, b.cells[c]);
}

}  // namespace tvk::test
