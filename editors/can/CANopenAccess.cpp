/*
 * Turns an AccessLayout into a rule editor by deriving, for each grid, both a file section and an
 * on-screen table from the same column list, so attributes and cells keep the same column numbers.
 * Set_Lang fetches the texts by the layout's indexes. Controllo_dati walks the filled rows and
 * applies the layout's checks, using the byte bounds that Set_Bounds provides for the position
 * checks.
 */
#include "editors/can/CANopenAccess.h"

#include "shell/UComon.h"
#include "shell/ULanguage.h"

namespace tvk {

namespace {

constexpr const char* Access_File_Version = "SW_VERSION = 1.003";

// The grid's section: every column from 1 on is an attribute read without a default.
SectionLayout make_section(const AccessGrid& g, int index) {
    SectionLayout s;
    s.path = {g.section};
    s.grid = index;
    s.keyCol = 1;
    s.required = true;
    // The attribute of column c is tied to cell c, so reordering the columns moves both together.
    for (size_t c = 1; c < g.columns.size(); ++c)
        s.attrs.push_back({static_cast<int>(c), g.columns[c].attr, false, std::nullopt});
    return s;
}

CellTable make_table(const AccessGrid& g) {
    std::vector<ColumnSpec> cols;
    for (const auto& c : g.columns) {
        ColumnSpec spec;
        spec.kind = c.kind;
        spec.width = c.width;
        cols.push_back(spec);
    }
    // The extra row is row 0, which the checks skip: 10 rules give 11 rows, with data in 1 to 10.
    return CellTable(g.rules + 1, std::move(cols));
}

}  // namespace

void append_positions(std::vector<AccessColumn>& cols, int headerIdx, int hintIdx, int width, int count) {
    static const char* const attrs[] = {"Address_B1", "Address_B2", "Address_B3", "Address_B4",
                                        "Address_B5", "Address_B6", "Address_B7", "Address_B8"};
    // At most eight columns, one for each name in attrs. With headerIdx 100 and count 4, the
    // headers are 100 to 103 and the attributes Address_B1 to Address_B4.
    for (int k = 0; k < count && k < 8; ++k) cols.push_back({headerIdx + k, hintIdx + k, width, attrs[k]});
}

CANopenAccessEditor::CANopenAccessEditor(const AccessLayout& layout) : layout_(layout) {
    clientWidth = layout.clientWidth;
    clientHeight = layout.clientHeight;
    file_.root = layout.root;
    file_.comment = Access_File_Version;
    for (const AccessGrid& g : layout.grids) {
        // The size before the push below is the index this grid is about to get, so section and
        // grid stay paired; the order of the two steps matters.
        file_.sections.push_back(make_section(g, static_cast<int>(grids.size())));
        GridDef def;
        def.name = g.name;
        def.table = make_table(g);
        def.enableCol = -1;
        def.keyCol = 1;
        def.deleteTextIndex = layout.deleteIdx;
        grids.push_back(std::move(def));
    }
}

void CANopenAccessEditor::Set_Lang() {
    const int f = layout_.firstTextIdx;
    set_block_texts(f);
    // The layout must supply at least two grids, as here and in Controllo_dati both are indexed
    // directly.
    for (int g = 0; g < 2; ++g) {
        const AccessGrid& layout = layout_.grids[g];
        std::vector<int> headers, hints;
        for (const auto& c : layout.columns) {
            headers.push_back(c.headerIdx);
            // A negative index means the column has no hint, so hints can be shorter than headers.
            if (c.hintIdx >= 0) hints.push_back(c.hintIdx);
        }
        set_headers(g, headers, hints);
        grids[static_cast<size_t>(g)].tabCaption = T(layout.tabIdx);
    }
}

void CANopenAccessEditor::Show() {
    active = 0;
    RuleEditor::Show();
}

void CANopenAccessEditor::Set_Bounds() {
    PROFINET_NByte_IN = 1500;
    PROFINET_NByte_OUT = 1500;
}

bool CANopenAccessEditor::Controllo_dati() {
    for (int g = 0; g < 2; ++g) {
        const CellTable& t = grids[static_cast<size_t>(g)].table;
        for (int r = 1; r < t.RowCount(); ++r) {
            // The first row with a blank key column ends the check of that grid, and rows below it
            // are not examined.
            if (Trim(t.cell(1, r)).empty()) break;
            if (!check_row(g, r)) return false;
        }
    }
    return true;
}

bool CANopenAccessEditor::check_row(int g, int row) const {
    const AccessGrid& layout = layout_.grids[g];
    const CellTable& t = grids[static_cast<size_t>(g)].table;
    const int bound = layout.out ? PROFINET_NByte_OUT : PROFINET_NByte_IN;
    for (const AccessCheck& c : layout.checks) {
        // Text that is not a number becomes -1, which fails the size check and any range starting
        // at 0 or above.
        const int v = Str_To_Int(t.cell(c.col, row), -1);
        switch (c.kind) {
        case AccessCheck::Range:
            if (v < c.min || v > c.max) return row_error(T(layout_.prefixIdx), row, T(c.msgIdx));
            break;
        case AccessCheck::Size124:
            if (v != 1 && v != 2 && v != 4) return row_error(T(layout_.prefixIdx), row, T(c.msgIdx));
            break;
        case AccessCheck::Positions:
            if (!check_positions(c, row, t, bound)) return false;
            break;
        }
    }
    return true;
}

// The positions of the data bytes the row carries, in byte order; the others are not looked at.
bool CANopenAccessEditor::check_positions(const AccessCheck& c, int row, const CellTable& t, int bound) const {
    // With size 2 only the first two position columns are checked. An unreadable size gives -1, so
    // the loop does not run and no position is reported here.
    const int bytes = Str_To_Int(t.cell(c.sizeCol, row), -1);
    for (int k = 0; k < c.max && k < bytes; ++k) {
        const int v = Str_To_Int(t.cell(c.col + k, row), -1);
        // Positions count from 0: with a bound of 1500 the last valid one is 1499, the number
        // appended to the message. Each column has its own text, at msgIdx + k.
        if (v < 0 || v > bound - 1)
            return row_error(T(layout_.prefixIdx), row, T(c.msgIdx + k) + std::to_string(bound - 1));
    }
    return true;
}

}  // namespace tvk
