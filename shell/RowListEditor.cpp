/*
 * Builds a one-grid rule editor from a column specification and moves its rows between the grid
 * and a project file. The column helpers describe the cells, the constructor turns the
 * specification into a grid, and loading, saving and text lookup go on reading the stored
 * specification. Column order therefore settles the grid indices, the attribute bindings and the
 * text indices together.
 */
#include "shell/RowListEditor.h"

#include "platform/Error.h"
#include "platform/Xml.h"
#include "shell/ULanguage.h"

namespace tvk {

namespace {

CellTable make_table(const ListEditorSpec& spec) {
    std::vector<ColumnSpec> cols;
    for (const auto& c : spec.columns) {
        ColumnSpec cs;
        cs.kind = c.kind;
        cs.width = c.width;
        cs.items = c.items;
        cols.push_back(cs);
    }
    // Row 0 is the header, so 20 rule rows need a table of 21.
    return CellTable(spec.ruleRows + 1, std::move(cols));
}

}  // namespace

ListColumn Fixed_Column(int width) { return ListColumn{width, CellKind::Text, "", std::nullopt, nullptr}; }

ListColumn Text_Column(int width, std::string attr, std::optional<std::string> def) {
    return ListColumn{width, CellKind::Text, std::move(attr), std::move(def), nullptr};
}

ListColumn Check_Column(int width, std::string attr) {
    return ListColumn{width, CellKind::Check, std::move(attr), "N", nullptr};
}

ListColumn Combo_Column(int width, std::string attr, ItemList items) {
    return ListColumn{width, CellKind::Combo, std::move(attr), std::nullopt, std::move(items)};
}

ListColumn Edit_Combo_Column(int width, std::string attr, ItemList items) {
    return ListColumn{width, CellKind::EditCombo, std::move(attr), std::nullopt, std::move(items)};
}

// The argument is moved into spec_ first, so the body has to read spec_ and not spec. table()
// refers to grids[0] and can be used only once the finished grid has been pushed.
RowListEditor::RowListEditor(ListEditorSpec spec) : spec_(std::move(spec)) {
    GridDef g;
    g.name = spec_.gridName;
    g.table = make_table(spec_);
    g.enableCol = spec_.enableCol;
    g.keyCol = spec_.keyCol;
    g.deleteTextIndex = spec_.deleteText;
    g.stringGrid = spec_.stringGrid;
    if (g.stringGrid)
        for (size_t c = 1; c < spec_.columns.size(); ++c)
            if (spec_.columns[c].kind == CellKind::Check) g.table.set_check_cells(static_cast<int>(c));
    for (size_t c = 0; c < spec_.columns.size(); ++c)
        if (spec_.columns[c].color) g.table.set_column_color(static_cast<int>(c), spec_.columns[c].color);
    grids.push_back(std::move(g));
    clientWidth = spec_.clientWidth;
    clientHeight = spec_.clientHeight;
}

// Headers start 14 after the base and the hints follow them, one fewer because column 0 has none.
// With base 100 and 4 columns, headers are 114 to 117, hints 118 to 120 and the prefix 121.
int RowListEditor::Prefix_Text() const {
    const int n = static_cast<int>(spec_.columns.size());
    return spec_.textBase + 14 + n + (n - 1);
}

void RowListEditor::Set_Lang() {
    const int b = spec_.textBase;
    set_block_texts(b);
    const int n = static_cast<int>(spec_.columns.size());
    std::vector<int> headers, hints;
    for (int c = 0; c < n; ++c) headers.push_back(b + 14 + c);
    for (int c = 1; c < n; ++c) hints.push_back(b + 14 + n + c - 1);
    set_headers(0, headers, hints);
}

std::vector<AttrBinding> RowListEditor::bindings() const {
    std::vector<AttrBinding> v;
    for (size_t c = 1; c < spec_.columns.size(); ++c) {
        const ListColumn& col = spec_.columns[c];
        // The binding's written function stays empty, so a save takes the cell's own value.
        v.push_back({static_cast<int>(c), col.attr, spec_.guarded, col.def});
    }
    return v;
}

// Uses the same key test and settings as Save, so the rows counted here match the rows written.
int RowListEditor::List_End() const {
    const CellTable& t = table();
    int r = 1;
    while (r < t.RowCount() && !key_ends_list(t, spec_.keyCol, r, spec_.keyEnd, spec_.enableCol)) ++r;
    return r;
}

void RowListEditor::Load() {
    pugi::xml_document doc;
    if (load_project(doc, File()) == LoadResult::Missing) return;
    pugi::xml_node root = xml::first_node(doc);
    LoadReport report;
    // Each step has its own section, so an Error from the rows does not keep Loaded from running.
    report.section([&] { read_rows(root, table(), bindings()); });
    // The rows that were read get what the editor adds to them, also when the reading stopped.
    report.section([&] { Loaded(root); });
    // Throws if anything was noted, so it must stay last.
    report.finish(File());
}

void RowListEditor::Save() {
    SectionLayout rows;
    // The path stays empty and the grid index 0, which puts the rows of the only grid directly
    // under the root.
    rows.keyCol = spec_.keyCol;
    rows.attrs = bindings();
    rows.keyEnd = spec_.keyEnd;
    rows.enableCol = spec_.enableCol;
    write_layout(FileLayout{spec_.root, "SW_VERSION = 1.000", {rows}, spec_.ownerOnly}, *this, File());
}

ItemList Data_Page_Items() {
    static const ItemList items = Make_Items({"0", "1"});
    return items;
}

}  // namespace tvk
