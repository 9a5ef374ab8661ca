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

bool CellTable::flag(int c, int r) const { return Upper(Trim(cell(c, r))) == "Y"; }

void CellTable::reset_rule_rows(int enableCol) {
    for (int r = 1; r < rows_; ++r) {
        set(0, r, std::to_string(r));
        for (int c = 1; c < TotalColumns(); ++c) {
            std::string& t = at(c, r).text;
            if (c == enableCol) t.assign("Y", 1);
            else t.clear();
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

}  // namespace tvk
