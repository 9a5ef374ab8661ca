// Every rule editor window of the program holds reset grids from its creation at start and
// again at every show: its row count, the row numbers in column 0, "Y" (or a tick) in the
// Enable column and every other cell empty with its column's read-only state. Rows that were
// never written take no memory at start.
#include "AppFixture.h"

#include "shell/ui/RuleEditorWindow.h"

#include <string>

using namespace tvk;
using namespace tvk::test;

namespace {

// The rule editor windows among those a language change re-texts.
std::vector<RuleEditorWindow*> rule_windows() {
    std::vector<RuleEditorWindow*> v;
    for (TVKForm* f : language_windows())
        if (auto* w = dynamic_cast<RuleEditorWindow*>(f)) v.push_back(w);
    return v;
}

// Failures name the window, the grid and the first cell that is not reset.
void expect_reset(RuleEditorWindow* w, const char* when) {
    for (const GridDef& g : w->editor().grids) {
        const CellTable& t = g.table;
        const std::string where = std::string(w->className()) + " " + g.name + " " + when;
        ASSERT_GE(t.RowCount(), 2) << where;
        for (int r = 1; r < t.RowCount(); ++r) {
            ASSERT_EQ(t.cell(0, r), std::to_string(r)) << where << " row " << r;
            for (int c = 1; c < t.TotalColumns(); ++c) {
                const Cell& x = t.at(c, r);
                const bool enable = c == g.enableCol;
                ASSERT_EQ(t.value(c, r), enable ? "Y" : x.hasCheck ? "N" : "") << where << " row " << r << " col " << c;
                ASSERT_EQ(x.readOnly, t.column(c).readOnly) << where << " row " << r << " col " << c;
            }
        }
    }
}

}  // namespace

TEST_F(AppFixture, RuleGridsAreResetFromTheStartAndAtEveryShow) {
    start();
    const std::vector<RuleEditorWindow*> windows = rule_windows();
    ASSERT_GE(windows.size(), 20u);
    std::vector<std::vector<int>> rows;
    for (RuleEditorWindow* w : windows) {
        expect_reset(w, "at start");
        rows.emplace_back();
        for (const GridDef& g : w->editor().grids) {
            rows.back().push_back(g.table.RowCount());
            for (int r = 0; r < g.table.RowCount(); ++r)
                ASSERT_FALSE(g.table.row_stored(r)) << w->className() << " " << g.name << " row " << r << " has memory at start";
        }
    }
    open_configuration(dir / "PROJECTS" / "Empty");
    for (size_t i = 0; i < windows.size(); ++i) {
        RuleEditorWindow* w = windows[i];
        w->FormShow();
        expect_reset(w, "after the first show");
        // Without a file the show writes nothing into the rows, so they take no memory yet.
        for (const GridDef& g : w->editor().grids)
            for (int r = 0; r < g.table.RowCount(); ++r)
                EXPECT_FALSE(g.table.row_stored(r)) << w->className() << " " << g.name << " row " << r << " has memory after the first show";
        for (size_t g = 0; g < w->editor().grids.size(); ++g)
            EXPECT_EQ(w->editor().grids[g].table.RowCount(), rows[i][g]) << w->className() << " grid " << g;
        // Edits that were not saved are gone at the next show; a cell's own hint stays.
        CellTable& t = w->editor().grids[0].table;
        for (int c = 0; c < t.TotalColumns(); ++c) t.set(c, 1, "edited");
        t.at(t.TotalColumns() - 1, 1).hint = "kept";
        t.at(1, t.RowCount() - 1).readOnly = !t.column(1).readOnly;
        w->FormShow();
        expect_reset(w, "after an edit and a second show");
        EXPECT_EQ(t.at(t.TotalColumns() - 1, 1).hint, "kept") << w->className();
    }
}
