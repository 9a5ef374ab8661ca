/*
 * Holds a grid's cells and gives memory only to rows that are written. Reads of other rows fall
 * through to one blank cell per column, or to a shared row number once the rows were numbered. A
 * change to a whole column or a reset must therefore update both the blanks and the rows with
 * memory, or the two kinds of row would read differently. A reset hands rows that match the blanks
 * to a spare list, from which stored_row takes memory again. The free functions build drop-down
 * lists and convert line breaks for multi-line editing.
 */
#include "shell/grid/CellTable.h"

#include "shell/UComon.h"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>

namespace tvk {

namespace {

// The row numbers "0", "1", ... as cells, made once for the whole program and shared by the
// rows of every table that hold no memory of their own.
const Cell& numbered_cell(int r) {
    // Callers keep references to these cells, and a deque leaves them valid when it grows at the
    // end; a vector would move its elements. The lock covers the growth, since all tables share
    // the list.
    static std::mutex lock;
    static std::deque<Cell> cells;
    std::lock_guard<std::mutex> hold(lock);
    while (cells.size() <= static_cast<size_t>(r)) {
        Cell x;
        x.text = std::to_string(cells.size());
        cells.push_back(std::move(x));
    }
    return cells[static_cast<size_t>(r)];
}

// Everything of a cell but its text is as a new cell has it.
bool plain_but_text(const Cell& x) {
    return !x.hasCheck && !x.checked && !x.readOnly && x.color == 0 && !x.items && x.hint.empty();
}

// What a cell carries besides the three things a reset sets (text, tick, read-only state).
bool same_extras(const Cell& a, const Cell& b) {
    return a.hasCheck == b.hasCheck && a.color == b.color && a.items == b.items && a.hint == b.hint;
}

}  // namespace

CellTable::CellTable(int rowCount, std::vector<ColumnSpec> columns)
    : cols_(std::move(columns)), blanks_(cols_.size()) {
    SetRowCount(rowCount);
}

void CellTable::SetRowCount(int rows) {
    // The header row remains even when zero or fewer rows are asked for.
    if (rows < 1) rows = 1;
    const int old = rows_;
    rows_ = rows;
    if (!stored_.empty()) stored_.resize(static_cast<size_t>(rows));
    // With plain blanks, added rows already read as new cells and need no memory. After a reset
    // the blanks may hold "Y" or numbers, so the added rows are stored as empty cells instead.
    if (rows <= old || blanks_plain()) {
        if (Row >= rows_) Row = rows_ - 1;
        return;
    }
    // Rows added come as new cells, whatever the blanks of the rows before them.
    stored_.resize(static_cast<size_t>(rows));
    // Starts at row 1 at the lowest, so the header row is not given memory here.
    for (int r = std::max(old, 1); r < rows; ++r) stored_[static_cast<size_t>(r)].assign(cols_.size(), Cell{});
}

bool CellTable::blanks_plain() const {
    if (numbered_) return false;
    for (const Cell& x : blanks_)
        if (!x.text.empty() || !plain_but_text(x)) return false;
    return true;
}

const Cell& CellTable::blank(int c, int r) const {
    static const Cell none;
    // The header row does not share the column blanks, so column colours and resets leave it
    // alone.
    if (r == 0) return none;
    if (c == 0 && numbered_) return numbered_cell(r);
    return blanks_[static_cast<size_t>(c)];
}

std::vector<Cell>& CellTable::stored_row(int r) {
    if (stored_.empty()) stored_.resize(static_cast<size_t>(rows_));
    std::vector<Cell>& row = stored_[static_cast<size_t>(r)];
    if (row.empty()) {
        // The memory of a row a reset let go serves again (a show loads as many rows again).
        if (!spare_.empty()) {
            row = std::move(spare_.back());
            spare_.pop_back();
        }
        if (r == 0) {
            row.assign(cols_.size(), Cell{});
        } else {
            // The whole row is copied from the blanks, so writing one cell leaves the others
            // reading as they did before.
            row.assign(blanks_.begin(), blanks_.end());
            if (numbered_ && !row.empty()) row[0] = numbered_cell(r);
        }
    }
    return row;
}

template <class F>
void CellTable::for_rule_cells(int c, F&& apply) {
    // A bad column is an error only when there are rule rows to change; a table with just its
    // header row ignores it.
    if (c < 0 || c >= TotalColumns()) {
        if (rows_ > 1) out_of_range();
        return;
    }
    // Changing the blank reaches all rows without memory at once, without storing them.
    apply(blanks_[static_cast<size_t>(c)]);
    for (int r = 1; r < rows_; ++r)
        if (row_stored(r)) apply(stored_[static_cast<size_t>(r)][static_cast<size_t>(c)]);
}

int CellTable::ColCount() const {
    int n = 0;
    for (const auto& c : cols_)
        if (!c.hidden) ++n;
    return n;
}

int CellTable::NumHiddenColumns() const { return TotalColumns() - ColCount(); }

std::vector<int> CellTable::visible_columns() const {
    std::vector<int> v;
    for (size_t c = 0; c < cols_.size(); ++c)
        if (!cols_[c].hidden) v.push_back(static_cast<int>(c));
    return v;
}

void CellTable::out_of_range() { throw std::out_of_range("grid cell outside the table"); }

bool Ticked_Text(const std::string& text) { return Upper(Trim(text)) == "Y"; }

bool CellTable::flag(int c, int r) const { return Ticked_Text(cell(c, r)); }

bool CellTable::is_checked(int c, int r) const {
    const Cell& x = at(c, r);
    // A box of the cell's own decides alone; its text counts only when there is none.
    return x.hasCheck ? x.checked : flag(c, r);
}

const ItemList& CellTable::items_of(int c, int r) const {
    const Cell& x = at(c, r);
    return x.items ? x.items : column(c).items;
}

void CellTable::set_check_cells(int c) {
    for_rule_cells(c, [](Cell& x) {
        x.hasCheck = true;
        x.checked = false;
        x.text.clear();
    });
}

void CellTable::checks_from_texts() {
    auto tick = [](Cell& x) {
        // An empty text leaves the tick as it was, so a cell that got no text keeps its state.
        if (!x.hasCheck || x.text.empty()) return;
        x.checked = Ticked_Text(x.text);
        x.text.clear();
    };
    // The blanks' own boxes never hold a text: only the rows with memory can.
    for (int r = 1; r < rows_; ++r)
        if (row_stored(r))
            for (size_t c = 1; c < cols_.size(); ++c) tick(stored_[static_cast<size_t>(r)][c]);
}

std::string CellTable::value(int c, int r) const {
    const Cell& x = at(c, r);
    if (x.hasCheck) return x.checked ? "Y" : "N";
    return x.text;
}

void CellTable::reset_rule_rows(int enableCol) {
    auto reset = [&](Cell& x, int c) {
        // The enabled state is held in one place: as the text "Y" for a cell without a box of its
        // own, otherwise as the tick with an empty text.
        if (c == enableCol && !x.hasCheck) x.text.assign("Y", 1);
        else x.text.clear();
        x.checked = x.hasCheck && c == enableCol;
        x.readOnly = cols_[static_cast<size_t>(c)].readOnly;
    };
    // The row numbers of the rows without memory come from the shared cells, which carry
    // nothing else: a column 0 with more than its text keeps every row in memory.
    const bool shared_numbers = blanks_.empty() || plain_but_text(blanks_[0]);
    if (!shared_numbers)
        for (int r = 1; r < rows_; ++r) stored_row(r);
    // The blanks are reset before the rows are compared with them, and rows let go below read from
    // these new values.
    for (int c = 1; c < TotalColumns(); ++c) reset(blanks_[static_cast<size_t>(c)], c);
    numbered_ = true;
    for (int r = 1; r < rows_; ++r) {
        if (!row_stored(r)) continue;
        std::vector<Cell>& row = stored_[static_cast<size_t>(r)];
        bool as_blank = shared_numbers && plain_but_text(row[0]);
        // Text, tick and read-only state are left out of the comparison because the reset gives
        // them the same values in both. A cell with, say, its own colour or hint keeps its row in
        // memory.
        for (int c = 1; as_blank && c < TotalColumns(); ++c) as_blank = same_extras(row[static_cast<size_t>(c)], blanks_[static_cast<size_t>(c)]);
        if (as_blank) {
            // It reads as the blanks again: its memory is kept aside for the rows written next.
            spare_.push_back(std::move(row));
            row.clear();
            continue;
        }
        row[0].text = std::to_string(r);
        for (int c = 1; c < TotalColumns(); ++c) reset(row[static_cast<size_t>(c)], c);
    }
}

bool CellTable::row_blank(int r) const {
    for (int c = 1; c < TotalColumns(); ++c) {
        // Ticks do not count as content, so a row just reset is blank even with its Enable check
        // box ticked.
        if (is_check_column(c) || at(c, r).hasCheck) continue;
        if (!Trim(cell(c, r)).empty()) return false;
    }
    return true;
}

void CellTable::set_column_color(int c, std::uint32_t rgb) {
    for_rule_cells(c, [rgb](Cell& x) { x.color = rgb; });
}

ItemList Make_Items(std::vector<std::string> items) {
    return std::make_shared<const std::vector<std::string>>(std::move(items));
}

// A bound of 3 gives "None", "0", "1", "2", so position p stands at index p + 1. Repeated calls
// return the same pointer, which matters because same_extras compares lists by pointer, not by
// content.
ItemList Position_Items(int bound) {
    static std::map<int, ItemList> cache;
    auto it = cache.find(bound);
    if (it != cache.end()) return it->second;
    std::vector<std::string> items;
    items.reserve(static_cast<size_t>(bound) + 1);
    items.push_back("None");
    for (int i = 0; i < bound; ++i) items.push_back(std::to_string(i));
    return cache[bound] = Make_Items(std::move(items));
}

ItemList Position_Range_Items(int first, int last) {
    static std::map<std::pair<int, int>, ItemList> cache;
    auto it = cache.find({first, last});
    if (it != cache.end()) return it->second;
    std::vector<std::string> items;
    // The test keeps a reversed range from turning into a huge unsigned size; such a range gives
    // an empty list.
    if (last >= first) items.reserve(static_cast<size_t>(last - first) + 1);
    for (int i = first; i <= last; ++i) items.push_back(std::to_string(i));
    return cache[{first, last}] = Make_Items(std::move(items));
}

std::string Multi_Line_Shown(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
            continue;
        }
        out += '\n';
        // A CR LF pair is one break, so its LF is skipped: "a\r\nb\rc" becomes "a\nb\nc".
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return out;
}

std::string Multi_Line_Result(const std::string& original, const std::string& edited) {
    // Returning the original keeps mixed line breaks intact when nothing was edited; the rewriting
    // below would make them all alike.
    if (edited == Multi_Line_Shown(original)) return original;
    std::string brk = "\r\n";
    // The first break found sets the form for the whole text: an edited "a\nb\r\nc" comes back
    // with "\n" throughout.
    size_t p = original.find_first_of("\r\n");
    if (p != std::string::npos) {
        if (original[p] == '\n') brk = "\n";
        else if (p + 1 >= original.size() || original[p + 1] != '\n') brk = "\r";
    }
    std::string out;
    out.reserve(edited.size());
    for (char ch : edited) {
        if (ch == '\n') out += brk;
        else out += ch;
    }
    return out;
}

}  // namespace tvk
