#pragma once
// The toolkit-free grid: cell texts, check boxes, read-only flags, colours and hidden columns.
// Row 0 is the header row and column 0 the fixed column of row numbers. Cells are addressed by
// their real column index; hidden columns keep their cells and are addressed like the others.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tvk {

enum class CellKind { Text, Check, Combo };

using ItemList = std::shared_ptr<const std::vector<std::string>>;

struct ColumnSpec {
    std::string header;
    CellKind kind = CellKind::Text;
    ItemList items;          // the items of a drop-down column, shared by all its cells
    int width = 80;
    bool hidden = false;
    bool readOnly = false;
    bool masked = false;     // password cells are shown masked
    int maxLength = 0;       // 0: no limit on what can be typed
};

struct Cell {
    std::string text;
    bool hasCheck = false;   // a check box of its own (string grids)
    bool checked = false;
    bool readOnly = false;
    std::uint32_t color = 0; // 0: the column's normal colour, else 0xRRGGBB
};

class CellTable {
public:
    CellTable() = default;
    CellTable(int rowCount, std::vector<ColumnSpec> columns);

    int RowCount() const { return rows_; }
    void SetRowCount(int rows);
    int TotalColumns() const { return static_cast<int>(cols_.size()); }
    int ColCount() const;            // visible columns, column 0 included
    int NumHiddenColumns() const;
    int DataColumns() const { return TotalColumns() - 1; }

    ColumnSpec& column(int c) { return cols_.at(static_cast<size_t>(c)); }
    const ColumnSpec& column(int c) const { return cols_.at(static_cast<size_t>(c)); }
    std::vector<int> visible_columns() const;   // real indices of the shown columns, in order

    Cell& at(int c, int r) {
        if (c < 0 || r < 0 || c >= TotalColumns() || r >= rows_) out_of_range();
        return cells_[static_cast<size_t>(r) * cols_.size() + static_cast<size_t>(c)];
    }
    const Cell& at(int c, int r) const { return const_cast<CellTable*>(this)->at(c, r); }
    const std::string& cell(int c, int r) const { return at(c, r).text; }
    void set(int c, int r, std::string text) { at(c, r).text = std::move(text); }

    // A check-box cell of a rule grid is ticked when its trimmed, upper-cased text is "Y".
    bool flag(int c, int r) const;
    bool is_check_column(int c) const { return column(c).kind == CellKind::Check; }

    // The rule rows' reset state: row numbers, "Y" in the Enable column (none when < 0), all
    // other cells empty.
    void reset_rule_rows(int enableCol);
    // True when every data cell of row r that is not a check box is empty after trimming.
    bool row_blank(int r) const;
    // Gives every rule row's cell of column c the colour rgb (0xRRGGBB).
    void set_column_color(int c, std::uint32_t rgb);

    int Row = 1;  // current cell
    int Col = 1;

private:
    [[noreturn]] static void out_of_range();
    int rows_ = 0;
    std::vector<ColumnSpec> cols_;
    std::vector<Cell> cells_;  // row-major, rows_ x cols_.size()
};

// The drop-down list of exchange-array positions: "None", "0", ..., bound-1, built once.
ItemList Position_Items(int bound);
ItemList Make_Items(std::vector<std::string> items);

}  // namespace tvk
