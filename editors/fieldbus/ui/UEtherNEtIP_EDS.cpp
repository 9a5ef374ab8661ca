/*
 * Shows the connections of an EDS file for picking one. FormShow passes the file name to the core,
 * reads the file and fills the grid; if nothing is found, a timer reports it and cancels the
 * dialog.
 */
#include "editors/fieldbus/ui/UEtherNEtIP_EDS.h"

#include "platform/UiServices.h"
#include "shell/ui/GridView.h"

#include <QTimer>

TFEtherNEtIP_EDS::TFEtherNEtIP_EDS() : tvk::GridDialog("TFEtherNEtIP_EDS", 1150, 337) {
    set_grid(&core_.ACG, "ACG");
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    TClose = new QTimer(this);
    TClose->setObjectName("TClose");
    TClose->setInterval(10);
    TClose->setSingleShot(true);
    connect(TClose, &QTimer::timeout, this, &TFEtherNEtIP_EDS::TCloseTimer);
    Set_Lang();
}

// Runs before core_ is destroyed, so the grid never looks at a dead table.
TFEtherNEtIP_EDS::~TFEtherNEtIP_EDS() { drop_grid(); }

void TFEtherNEtIP_EDS::Grid_Built(tvk::GridView* grid) {
    ACG = grid;
    ACG->setSelectionBehavior(QAbstractItemView::SelectRows);
    ACG->setSelectionMode(QAbstractItemView::SingleSelection);
    ACG->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void TFEtherNEtIP_EDS::Set_Lang() {
    core_.Set_Lang();
    apply_texts(core_.texts);
    // ACG is still null when the constructor calls this.
    if (ACG) ACG->refresh();
}

void TFEtherNEtIP_EDS::FormShow() {
    core_.EDS_FileName = EDS_FileName;
    const bool found = core_.Read();
    grid()->refresh();
    // Closing waits for the timer, because the dialog is still being shown at this point.
    if (!found) TClose->start();
}

void TFEtherNEtIP_EDS::TCloseTimer() {
    TClose->stop();
    tvk::show_error(core_.No_Connection_Text());
    reject();
}
