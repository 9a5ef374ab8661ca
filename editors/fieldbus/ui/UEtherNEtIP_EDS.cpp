#include "editors/fieldbus/ui/UEtherNEtIP_EDS.h"

#include "platform/UiServices.h"
#include "shell/ui/GridView.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

using tvk::qs;

TFEtherNEtIP_EDS::TFEtherNEtIP_EDS() : tvk::TVKForm("TFEtherNEtIP_EDS") {
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    ACG = new tvk::GridView(&core_.ACG, nullptr, body());
    ACG->setObjectName("ACG");
    ACG->setSelectionBehavior(QAbstractItemView::SelectRows);
    ACG->setSelectionMode(QAbstractItemView::SingleSelection);
    ACG->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(ACG);
    QWidget* buttons = tvk::make_button_panel(this);
    static_cast<QVBoxLayout*>(this->layout())->addWidget(buttons);
    Btn_OK = make_button(buttons, "Btn_OK", 16, 6);
    Btn_Cancel = make_button(buttons, "Btn_Cancel", 134, 6);
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    TClose = new QTimer(this);
    TClose->setObjectName("TClose");
    TClose->setInterval(10);
    TClose->setSingleShot(true);
    connect(TClose, &QTimer::timeout, this, &TFEtherNEtIP_EDS::TCloseTimer);
    setClientSize(1150, 337);
    Set_Lang();
}

TFEtherNEtIP_EDS::~TFEtherNEtIP_EDS() {
    // The grid looks at the core's table: it goes first.
    hide();
    delete ACG;
}

void TFEtherNEtIP_EDS::Set_Lang() {
    core_.Set_Lang();
    const auto& t = core_.texts;
    setWindowTitle(qs(t.caption));
    L_SW_Desc->setText(qs(t.desc));
    L_SW_Desc->adjustSize();
    Btn_OK->setText(qs(t.ok));
    Btn_OK->setToolTip(qs(t.okHint));
    Btn_Cancel->setText(qs(t.cancel));
    Btn_Cancel->setToolTip(qs(t.cancelHint));
    ACG->refresh();
}

void TFEtherNEtIP_EDS::FormShow() {
    core_.EDS_FileName = EDS_FileName;
    const bool found = core_.Read();
    ACG->refresh();
    if (!found) TClose->start();
}

void TFEtherNEtIP_EDS::TCloseTimer() {
    TClose->stop();
    tvk::show_error(core_.No_Connection_Text());
    reject();
}
