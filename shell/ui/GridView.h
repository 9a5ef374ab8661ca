#pragma once
// The grid widget of the program: a QTableView over a toolkit-free CellTable.
// Row 0 of the table is the view's header; hidden columns are kept in the table but not shown.
// Cell editors: a line edit (masked for password columns, with the column's typing limit), a
// drop-down list or editable drop-down (the cell's own items, else the column's) and a
// plain-text editor of several lines for multi-line columns, which gives back the cell's own
// line breaks when the text was not changed. Rows are DefaultRowHeight high; a cell's own hint
// is its tooltip.
#include "shell/grid/CellTable.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <string>
#include <vector>

namespace tvk {

class CellTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    CellTableModel(CellTable* table, const std::vector<std::string>* hints, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    int realColumn(int viewColumn) const;
    int viewColumn(int realColumn) const;
    CellTable* table() const { return table_; }
    void refresh();

    // Called after the user changed a cell: (real column, table row).
    std::function<void(int, int)> onEdited;

private:
    CellTable* table_;
    const std::vector<std::string>* hints_;
    std::vector<int> visible_;
};

class ComboDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ComboDelegate(CellTableModel* model, QObject* parent = nullptr) : QStyledItemDelegate(parent), model_(model) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    CellTableModel* model_;
};

class GridView : public QTableView {
    Q_OBJECT
public:
    GridView(CellTable* table, const std::vector<std::string>* hints, QWidget* parent = nullptr);
    CellTableModel* cellModel() const { return model_; }
    // Re-reads the whole table (after the core changed it) and puts the cursor on the table's current cell.
    void refresh();
    // Moves the view's cursor to the table's current cell.
    void syncCursor();

    // A double click on a cell (real column, table row); true when it was handled (a picker or
    // dialog opened), and the cell then starts no edit.
    std::function<bool(int, int)> onCellDoubleClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    // Enter that ends a cell edit also moves to the next cell, as Enter outside an edit does.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    CellTableModel* model_;
    void applyWidths();
};

}  // namespace tvk
