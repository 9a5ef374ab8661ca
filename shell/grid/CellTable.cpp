#include "shell/grid/CellTable.h"

#include "shell/UComon.h"

#include <map>
#include <stdexcept>

namespace tvk {

CellTable::CellTable(int rowCount, std::vector<ColumnSpec> columns) : cols_(std::move(columns)) {
    SetRowCount(rowCount);
}

void CellTable::SetRowCount(int rows) {
    if (rows < 1) rows = 1;
    std::vector<Cell> next(static_cast<size_t>(rows) * cols_.size());
    int keep = std::min(rows, rows_);
    for (int r = 0; r < keep; ++r)
        for (size_t c = 0; c < cols_.size(); ++c)
            next[static_cast<size_t>(r) * cols_.size() + c] = std::move(cells_[static_cast<size_t>(r) * cols_.size() + c]);
    cells_ = std::move(next);
    rows_ = rows;
    if (Row >= rows_) Row = rows_ - 1;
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
    return x.hasCheck ? x.checked : flag(c, r);
}

const ItemList& CellTable::items_of(int c, int r) const {
    const Cell& x = at(c, r);
    return x.items ? x.items : column(c).items;
}

void CellTable::set_check_cells(int c) {
    for (int r = 1; r < rows_; ++r) {
        Cell& x = at(c, r);
        x.hasCheck = true;
        x.checked = false;
        x.text.clear();
    }
}

void CellTable::checks_from_texts() {
    for (int r = 1; r < rows_; ++r)
        for (int c = 1; c < TotalColumns(); ++c) {
            Cell& x = at(c, r);
            if (!x.hasCheck || x.text.empty()) continue;
            x.checked = flag(c, r);
            x.text.clear();
        }
}

std::string CellTable::value(int c, int r) const {
    const Cell& x = at(c, r);
    if (x.hasCheck) return x.checked ? "Y" : "N";
    return x.text;
}

void CellTable::reset_rule_rows(int enableCol) {
    for (int r = 1; r < rows_; ++r) {
        set(0, r, std::to_string(r));
        for (int c = 1; c < TotalColumns(); ++c) {
            Cell& x = at(c, r);
            std::string& t = x.text;
            if (c == enableCol && !x.hasCheck) t.assign("Y", 1);
            else t.clear();
            x.checked = x.hasCheck && c == enableCol;
            x.readOnly = cols_[static_cast<size_t>(c)].readOnly;
        }
    }
}

bool CellTable::row_blank(int r) const {
    for (int c = 1; c < TotalColumns(); ++c) {
        if (is_check_column(c) || at(c, r).hasCheck) continue;
        if (!Trim(cell(c, r)).empty()) return false;
    }
    return true;
}

void CellTable::set_column_color(int c, std::uint32_t rgb) {
    for (int r = 1; r < rows_; ++r) at(c, r).color = rgb;
}

ItemList Make_Items(std::vector<std::string> items) {
    return std::make_shared<const std::vector<std::string>>(std::move(items));
}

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
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return out;
}

std::string Multi_Line_Result(const std::string& original, const std::string& edited) {
    if (edited == Multi_Line_Shown(original)) return original;
    std::string brk = "\r\n";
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
