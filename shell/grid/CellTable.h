#pragma once
// The toolkit-free grid: cell texts, check boxes, read-only flags, colours and hidden columns.
// Row 0 is the header row and column 0 the fixed column of row numbers. Cells are addressed by
// their real column index; hidden columns keep their cells and are addressed like the others.
// A row takes memory only once one of its cells is written: until then it reads as its
// column's blank cells (the reset state of the rule rows, once they were reset), so a table
// of thousands of rows costs next to nothing until its rows are filled.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tvk {

// Text: free text; Check: "Y"/"N" check box; Combo: drop-down list (its items only);
// EditCombo: editable drop-down (a list item or any typed text).
enum class CellKind { Text, Check, Combo, EditCombo };

using ItemList = std::shared_ptr<const std::vector<std::string>>;

// The flag rule of check-box cells: a text stands for a tick when, trimmed and upper-cased, it is
// "Y". What a grid shows ticked, the checks and the readers of saved files take as ticked.
bool Ticked_Text(const std::string& text);

struct ColumnSpec {
    std::string header;
    CellKind kind = CellKind::Text;
    ItemList items;          // the items of a drop-down column, shared by all its cells
    int width = 80;
    bool hidden = false;
    bool readOnly = false;
    bool masked = false;     // password cells are shown masked
    int maxLength = 0;       // 0: no limit on what can be typed
    bool multiLine = false;  // a text cell edited as plain text of several lines (never masked)
    // What a cell of the column shows in place of its text (nullptr: the text itself).
    std::string (*shown)(const std::string&) = nullptr;
};

struct Cell {
    std::string text;
    bool hasCheck = false;   // a check box of its own (string grids)
    bool checked = false;
    bool readOnly = false;
    std::uint32_t color = 0; // 0: the column's normal colour, else 0xRRGGBB
    ItemList items;          // drop-down items of this cell; nullptr: the column's
    std::string hint;        // hint of this cell; empty: none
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

    // The cell to change: its row gets memory of its own (reading through a const table
    // does not). A reference to a cell of a row with memory stays valid until a reset or
    // SetRowCount drops the row; one read from a row without memory refers to its blank.
    Cell& at(int c, int r) {
        check(c, r);
        return stored_row(r)[static_cast<size_t>(c)];
    }
    const Cell& at(int c, int r) const {
        check(c, r);
        return row_stored(r) ? stored_[static_cast<size_t>(r)][static_cast<size_t>(c)] : blank(c, r);
    }
    const std::string& cell(int c, int r) const { return at(c, r).text; }
    void set(int c, int r, std::string text) { at(c, r).text = std::move(text); }
    // Whether row r has memory of its own (its cells read the same either way).
    bool row_stored(int r) const {
        return static_cast<size_t>(r) < stored_.size() && !stored_[static_cast<size_t>(r)].empty();
    }

    // A check-box cell of a rule grid is ticked when its text is (Ticked_Text).
    bool flag(int c, int r) const;
    bool is_check_column(int c) const { return column(c).kind == CellKind::Check; }
    // The tick of a check-box cell of either grid form: its own box (string grids) or "Y".
    bool is_checked(int c, int r) const;
    // A drop-down cell of either form (list or editable).
    bool is_combo(int c) const { return column(c).kind == CellKind::Combo || column(c).kind == CellKind::EditCombo; }
    // The drop-down items of a cell: its own, else its column's (may be nullptr).
    const ItemList& items_of(int c, int r) const;
    // Gives every cell of column c in rows 1.. a check box of its own (string grids), unticked;
    // the cell's box then counts whatever the column's kind.
    void set_check_cells(int c);
    // After a project file was read into the texts: every cell with a check box of its own takes
    // its tick from its text ("Y", as the column grids' check boxes) and keeps no text.
    void checks_from_texts();
    // The text a cell stands for in a file or the copied row: "Y"/"N" for a cell with a check
    // box of its own, else its text.
    std::string value(int c, int r) const;

    // The rule rows' reset state: row numbers, "Y" in the Enable column (none when < 0), all
    // other cells empty; cells with a check box of their own are ticked in the Enable column
    // only; every cell's read-only state is its column's.
    void reset_rule_rows(int enableCol);
    // True when every data cell of row r that is not a check box is empty after trimming.
    bool row_blank(int r) const;
    // Gives every rule row's cell of column c the colour rgb (0xRRGGBB).
    void set_column_color(int c, std::uint32_t rgb);

    int Row = 1;  // current cell
    int Col = 1;
    int DefaultRowHeight = 20;  // height of every row on screen, in pixels

private:
    [[noreturn]] static void out_of_range();
    void check(int c, int r) const {
        if (c < 0 || r < 0 || c >= TotalColumns() || r >= rows_) out_of_range();
    }
    // What a row without memory of its own holds in column c.
    const Cell& blank(int c, int r) const;
    std::vector<Cell>& stored_row(int r);
    // True when no blank cell differs from a default one (rows added then need no memory).
    bool blanks_plain() const;
    // Applies f to the cell of column c in every rule row, stored or not.
    template <class F>
    void for_rule_cells(int c, F&& apply);

    int rows_ = 0;
    std::vector<ColumnSpec> cols_;
    // The cells of rows 1.. that hold no memory of their own, per column (column 0 takes the
    // row number instead of its text once the rows were numbered).
    std::vector<Cell> blanks_;
    bool numbered_ = false;   // column 0 of the rows without memory holds the row number
    // Per row: its cells, or none while it reads as the blanks (the outer list itself is made
    // on the first write).
    std::vector<std::vector<Cell>> stored_;
    std::vector<std::vector<Cell>> spare_;   // memory of rows a reset let go, for the next ones
};

// The drop-down list of exchange-array positions: "None", "0", ..., bound-1, built once.
ItemList Position_Items(int bound);
// The positions first, first + 1, ..., last as decimal texts, without "None", built once.
ItemList Position_Range_Items(int first, int last);
ItemList Make_Items(std::vector<std::string> items);

// What a multi-line cell editor gives back: edited is the editor's text, whose lines end in
// "\n". When it reads as the cell's text, the cell's text comes back unchanged (its own line
// breaks, CR LF included); otherwise the lines get the cell's line-break form ("\r\n" when
// the cell had none, the form of the system's multi-line fields).
std::string Multi_Line_Result(const std::string& original, const std::string& edited);
// The cell's text with every line break as "\n" (what a multi-line editor shows).
std::string Multi_Line_Shown(const std::string& text);

}  // namespace tvk
