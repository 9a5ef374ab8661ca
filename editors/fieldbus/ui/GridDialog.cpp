/*
 * Builds the frame of a one-grid dialog and controls the life of its grid. A derived constructor
 * names the table with set_grid, the first call of grid() makes the view, and the derived
 * destructor calls drop_grid while its table still exists.
 */
#include "editors/fieldbus/ui/GridDialog.h"

#include "shell/ui/GridView.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tvk {

GridDialog::GridDialog(const char* className, int width, int height) : TVKForm(className) {
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* buttons = make_button_panel(this);
    static_cast<QVBoxLayout*>(this->layout())->addWidget(buttons);
    Btn_OK = make_button(buttons, "Btn_OK", 16, 6);
    Btn_Cancel = make_button(buttons, "Btn_Cancel", 134, 6);
    // Only Cancel is wired here; derived classes connect OK, since one may have to check the
    // values before accepting.
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    setClientSize(width, height);
}

void GridDialog::set_grid(CellTable* table, const char* gridName) {
    table_ = table;
    gridName_ = gridName;
}

GridView* GridDialog::grid() {
    if (grid_) return grid_;
    grid_ = new GridView(table_, nullptr, body());
    grid_->setObjectName(gridName_);
    body()->layout()->addWidget(grid_);
    // grid_ is set before this call, so an override that calls grid() gets the finished view
    // instead of building a second one.
    Grid_Built(grid_);
    return grid_;
}

// Members of a derived class are destroyed before this base and its child widgets, so without this
// call the view would outlive its table.
void GridDialog::drop_grid() {
    hide();
    delete grid_;
    grid_ = nullptr;
}

void GridDialog::apply_texts(const DialogTexts& t) {
    setWindowTitle(qs(t.caption));
    L_SW_Desc->setText(qs(t.desc));
    Btn_OK->setText(qs(t.ok));
    Btn_OK->setToolTip(qs(t.okHint));
    Btn_Cancel->setText(qs(t.cancel));
    Btn_Cancel->setToolTip(qs(t.cancelHint));
}

}  // namespace tvk
