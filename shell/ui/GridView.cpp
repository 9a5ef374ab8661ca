/*
 * Shows a CellTable in a Qt table view and writes edits back into it. CellTableModel translates
 * positions: view row 0 is table row 1, as the header row is left out, and view columns count just
 * the visible ones. ComboDelegate picks the editor for a cell and passes its text through the
 * model, whose setData stores it and runs the onEdited follow-up. GridView copies the current cell
 * into the table's Row and Col, and syncCursor goes the other way after code has moved them. When
 * the visible columns, widths or row count change, refresh has to be called.
 */
#include "shell/ui/GridView.h"

#include "shell/grid/RowHelpers.h"

#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include <utility>

namespace tvk {

// Table and hints are kept as pointers and must outlive the model; hints may be null.
CellTableModel::CellTableModel(CellTable* table, const std::vector<std::string>* hints, QObject* parent)
    : QAbstractTableModel(parent), table_(table), hints_(hints), visible_(table->visible_columns()) {}

// The column list is replaced inside the reset, so the view drops its old indexes and asks for the
// counts again. A reset also loses the view's current cell, which GridView::refresh then restores
// from the table.
void CellTableModel::refresh() {
    beginResetModel();
    visible_ = table_->visible_columns();
    endResetModel();
}

int CellTableModel::rowCount(const QModelIndex& parent) const {
    // A flat table has no children below a valid index. The header is not counted, so RowCount 6
    // gives 5 rows, and an empty table gives 0 rather than -1.
    return parent.isValid() ? 0 : std::max(0, table_->RowCount() - 1);
}

int CellTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(visible_.size());
}

// With columns 0, 2 and 3 visible, view column 1 is table column 2; a position out of range gives
// -1.
int CellTableModel::realColumn(int viewColumn) const {
    return viewColumn >= 0 && viewColumn < static_cast<int>(visible_.size()) ? visible_[static_cast<size_t>(viewColumn)] : -1;
}

// The reverse of realColumn; a hidden column gives -1, which callers must test before building an
// index.
int CellTableModel::viewColumn(int realColumn) const {
    for (size_t i = 0; i < visible_.size(); ++i)
        if (visible_[i] == realColumn) return static_cast<int>(i);
    return -1;
}

QVariant CellTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    int c = realColumn(index.column());
    int r = index.row() + 1;
    const Cell& cell = std::as_const(*table_).at(c, r);   // a read gives the row no memory
    const ColumnSpec& spec = table_->column(c);
    // Either the whole column or the single cell can make it a check box, and its "Y" or "N" is
    // then not shown as text.
    bool checkCell = spec.kind == CellKind::Check || cell.hasCheck;
    switch (role) {
        case Qt::DisplayRole:
            if (checkCell) return {};
            // A filled masked cell returns bullets before the column's own formatting is tried; an
            // empty one falls through.
            if (spec.masked && !cell.text.empty()) return QString(static_cast<int>(cell.text.size()), QChar(0x2022));
            if (spec.shown) return QString::fromStdString(spec.shown(cell.text));
            return QString::fromStdString(cell.text);
        case Qt::EditRole:
            return QString::fromStdString(cell.text);
        case Qt::CheckStateRole:
            if (checkCell) return table_->is_checked(c, r) ? Qt::Checked : Qt::Unchecked;
            return {};
        case Qt::ToolTipRole:
            if (!cell.hint.empty()) return QString::fromStdString(cell.hint);
            return {};
        case Qt::BackgroundRole:
            if (c == 0) return QBrush(QColor(0xF0, 0xF0, 0xF0));
            // Colour 0 means none set. Otherwise the value is packed as red, green, blue: 0xFFE0C0
            // gives red 0xFF, green 0xE0 and blue 0xC0. Column 0 keeps its grey whatever the
            // cell's colour.
            if (cell.color) return QBrush(QColor((cell.color >> 16) & 0xFF, (cell.color >> 8) & 0xFF, cell.color & 0xFF));
            return {};
        default:
            return {};
    }
}

bool CellTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid()) return false;
    int c = realColumn(index.column());
    int r = index.row() + 1;
    Cell& cell = table_->at(c, r);
    if (role == Qt::CheckStateRole) {
        bool on = value.toInt() == Qt::Checked;
        // Cells with their own check box store a bool, check columns store the text "Y" or "N".
        if (cell.hasCheck) cell.checked = on;
        else cell.text = on ? "Y" : "N";
    } else if (role == Qt::EditRole) {
        std::string text = value.toString().toStdString();
        int max = table_->column(c).maxLength;
        // The cut is made on the QString, before the conversion, so the limit counts characters as
        // Qt does and not UTF-8 bytes: with a limit of 3, "Größe" becomes "Grö", which takes 4
        // bytes. A limit of 0 means none.
        if (max > 0 && static_cast<int>(value.toString().size()) > max) text = value.toString().left(max).toStdString();
        // An edit that ends with the text it began with changes nothing (no follow-up runs).
        if (text == cell.text) return true;
        cell.text = text;
    } else {
        return false;
    }
    emit dataChanged(index, index);
    // The follow-up gets table coordinates, not view ones, and runs after the new value is stored,
    // so it can read it from the table.
    if (onEdited) {
        onEdited(c, r);
        // Dependent cells may have changed anywhere in the table.
        emit dataChanged(this->index(0, 0), this->index(rowCount() - 1, columnCount() - 1));
    }
    return true;
}

Qt::ItemFlags CellTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    int c = realColumn(index.column());
    int r = index.row() + 1;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Column 0 can be selected, for picking a whole row, but not edited.
    if (c == 0) return f;
    const Cell& cell = std::as_const(*table_).at(c, r);   // a read gives the row no memory
    const ColumnSpec& spec = table_->column(c);
    if (spec.readOnly || cell.readOnly) return f;
    // Check boxes are toggled in place, so they do not get the editable flag that would open a
    // text editor.
    if (spec.kind == CellKind::Check || cell.hasCheck) return f | Qt::ItemIsUserCheckable;
    return f | Qt::ItemIsEditable;
}

QVariant CellTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    int c = realColumn(section);
    if (c < 0) return {};
    if (role == Qt::DisplayRole) return QString::fromStdString(table_->column(c).header);
    // The hints start at column 1, so entry 0 belongs to column 1; a list shorter than the columns
    // leaves the rest without a tip.
    if (role == Qt::ToolTipRole && c >= 1 && hints_ && static_cast<size_t>(c - 1) < hints_->size())
        return QString::fromStdString((*hints_)[static_cast<size_t>(c - 1)]);
    return {};
}

// Tries a drop-down first, then a multi-line editor, then Qt's default editor. A combo column
// without an item list for this cell falls through to the text editors.
QWidget* ComboDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int c = model_->realColumn(index.column());
    const int r = index.row() + 1;
    const CellTable& t = *model_->table();
    const ColumnSpec& spec = t.column(c);
    if (t.is_combo(c)) {
        if (const ItemList& items = t.items_of(c, r)) {
            auto* box = new QComboBox(parent);
            box->setEditable(spec.kind == CellKind::EditCombo);
            if (box->isEditable()) {
                // What is typed stays as typed: no completion to an item, no item added.
                box->setCompleter(nullptr);
                box->setInsertPolicy(QComboBox::NoInsert);
            }
            for (const auto& item : *items) box->addItem(QString::fromStdString(item));
            box->setMaxVisibleItems(20);
            // A box that is not editable has no line edit, hence the null test.
            if (auto* line = box->lineEdit(); line && spec.maxLength > 0) line->setMaxLength(spec.maxLength);
            return box;
        }
    }
    if (spec.multiLine) {
        auto* memo = new QPlainTextEdit(parent);
        // Tab leaves the editor instead of typing a tab character into the text.
        memo->setTabChangesFocus(true);
        return memo;
    }
    QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        // Password cells stay masked while they are typed; the typing limit holds while typing.
        if (spec.masked) line->setEchoMode(QLineEdit::Password);
        if (spec.maxLength > 0) line->setMaxLength(spec.maxLength);
    }
    return w;
}

void ComboDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    // A multi-line editor shows a few lines even in a low row.
    if (qobject_cast<QPlainTextEdit*>(editor)) {
        QRect r = editor->geometry();
        // With a line spacing of 16 the editor is at least 4 * 16 + 8 = 72 pixels high, even in a
        // row of 20.
        r.setHeight(std::max(r.height(), 4 * option.fontMetrics.lineSpacing() + 8));
        editor->setGeometry(r);
    }
}

void ComboDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        const QString text = index.data(Qt::EditRole).toString();
        // A text missing from the items gives -1. An editable box then shows it as typed text,
        // while a plain list shows no selection, which setModelData takes as nothing to store, so
        // the cell keeps its old text unless an item is chosen.
        int i = box->findText(text);
        if (box->isEditable() && i < 0) box->setEditText(text);
        else box->setCurrentIndex(i);
        return;
    }
    if (auto* memo = qobject_cast<QPlainTextEdit*>(editor)) {
        memo->setPlainText(QString::fromStdString(Multi_Line_Shown(index.data(Qt::EditRole).toString().toStdString())));
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void ComboDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        // A list takes only its items; an editable drop-down also what was typed.
        if (box->isEditable() || box->currentIndex() >= 0) model->setData(index, box->currentText(), Qt::EditRole);
        return;
    }
    if (auto* memo = qobject_cast<QPlainTextEdit*>(editor)) {
        // Multi_Line_Result needs the text from before the edit as well as the memo's content, so
        // it is read from the model before setData replaces it. If the result equals the original,
        // setData changes nothing and no follow-up runs.
        const std::string original = index.data(Qt::EditRole).toString().toStdString();
        model->setData(index, QString::fromStdString(Multi_Line_Result(original, memo->toPlainText().toStdString())),
                       Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

// Model and delegate are children of the view and are deleted with it, but the table belongs to
// the caller. The model must be set before applyWidths, which goes through its columns.
GridView::GridView(CellTable* table, const std::vector<std::string>* hints, QWidget* parent) : QTableView(parent) {
    model_ = new CellTableModel(table, hints, this);
    setModel(model_);
    setItemDelegate(new ComboDelegate(model_, this));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(table->DefaultRowHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setShowGrid(true);
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int section) {
        // This signal comes from the header, so row 0 is passed and the Double_Click_Auto_Size
        // setting decides.
        if (Grid_DblClick_Auto_Size(0, model_->realColumn(section))) resizeColumnToContents(section);
    });
    // A click on a row number selects that whole row.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (model_->realColumn(index.column()) == 0) selectRow(index.row());
    });
    applyWidths();
}

void GridView::applyWidths() {
    // Widths come from the column specs, so a refresh undoes those dragged or auto-sized in the
    // view.
    for (int v = 0; v < model_->columnCount(); ++v) setColumnWidth(v, model_->table()->column(model_->realColumn(v)).width);
}

void GridView::refresh() {
    // The model goes first, because the widths and the cursor are both worked out from its new
    // column list.
    model_->refresh();
    applyWidths();
    verticalHeader()->setDefaultSectionSize(model_->table()->DefaultRowHeight);
    syncCursor();
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // A callback that returns true has dealt with the double click, so no cell editor opens; false
    // or no callback leaves it to Qt.
    if (index.isValid() && onCellDoubleClick && onCellDoubleClick(model_->realColumn(index.column()), index.row() + 1)) {
        event->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void GridView::syncCursor() {
    CellTable* t = model_->table();
    int vc = model_->viewColumn(t->Col);
    // A cursor on the header row or in a hidden column has no place in the view, and the current
    // cell then stays as it is.
    if (t->Row >= 1 && vc >= 0) setCurrentIndex(model_->index(t->Row - 1, vc));
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // An invalid index, as when no cell is current, leaves the table's last Row and Col in place.
    // A move made by syncCursor also arrives here and writes back the same position.
    if (current.isValid()) {
        model_->table()->Row = current.row() + 1;
        model_->table()->Col = model_->realColumn(current.column());
    }
}

void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // The base class closes the editor first, so the cursor moves when the edit is over.
    QTableView::closeEditor(editor, hint);
    // The delegates end an edit with SubmitModelCache only on Enter (focus loss gives NoHint).
    if (hint != QAbstractItemDelegate::SubmitModelCache) return;
    char key = 13;
    Grid_Enter_Jump(*model_->table(), key);
    // Grid_Enter_Jump sets the key to 0 when it has taken it; with jumping switched off it stays
    // 13 and the cursor remains on the edited cell.
    if (key == 0) syncCursor();
}

void GridView::keyPressEvent(QKeyEvent* event) {
    // During an edit Enter is left to the editor, and closeEditor makes the jump, so one key press
    // does not move two cells. With jumping switched off the key goes on to Qt's own handling.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != QAbstractItemView::EditingState) {
        char key = 13;
        Grid_Enter_Jump(*model_->table(), key);
        if (key == 0) {
            syncCursor();
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

}  // namespace tvk
