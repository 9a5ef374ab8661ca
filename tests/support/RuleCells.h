#pragma once
// Rule rows of an editor given by attribute name: each row a valid rule with some cells changed.
#include "shell/grid/CellTable.h"

#include <map>
#include <string>
#include <vector>

namespace tvk::test {

using Cells = std::map<std::string, std::string>;   // attribute -> cell text

// Fills rows 1, 2, ... of grid g; the editor tells the column of an attribute with Col(g, attr)
// (an attribute the grid does not have is left out).
template <class Editor>
void fill_rules_by_attr(Editor& ed, int g, const Cells& valid, const std::vector<Cells>& rules) {
    CellTable& t = ed.grids[static_cast<size_t>(g)].table;
    for (size_t i = 0; i < rules.size(); ++i) {
        Cells cells = valid;
        for (const auto& [a, v] : rules[i]) cells[a] = v;
        for (const auto& [a, v] : cells)
            if (ed.Col(g, a.c_str()) > 0) t.set(ed.Col(g, a.c_str()), static_cast<int>(i) + 1, v);
    }
}

}  // namespace tvk::test
