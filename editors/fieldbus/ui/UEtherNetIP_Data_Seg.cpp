#include "editors/fieldbus/ui/UEtherNetIP_Data_Seg.h"

#include "shell/ui/GridView.h"

#include <QLabel>
#include <QVBoxLayout>

using tvk::DataSegEditor;
using tvk::qs;

TFEtherNetIP_Data_Seg::TFEtherNetIP_Data_Seg() : tvk::TVKForm("TFEtherNetIP_Data_Seg") {
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    ASG_DataSeg = new tvk::GridView(&core_.ASG_DataSeg, nullptr, body());
    ASG_DataSeg->setObjectName("ASG_DataSeg");
    ASG_DataSeg->cellModel()->onEdited = [this](int c, int r) {
        if (c == DataSegEditor::C_Value && core_.Value_Items(r)) {
            core_.Combo_Change(r, core_.ASG_DataSeg.cell(c, r));
            ASG_DataSeg->refresh();
        }
    };
    layout->addWidget(ASG_DataSeg);
    QWidget* buttons = tvk::make_button_panel(this);
    static_cast<QVBoxLayout*>(this->layout())->addWidget(buttons);
    Btn_OK = make_button(buttons, "Btn_OK", 16, 6);
    Btn_Cancel = make_button(buttons, "Btn_Cancel", 134, 6);
    connect(Btn_OK, &QPushButton::clicked, this, &TFEtherNetIP_Data_Seg::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    setClientSize(core_.clientWidth, core_.clientHeight);
    Set_Lang();
}

TFEtherNetIP_Data_Seg::~TFEtherNetIP_Data_Seg() {
    hide();
    delete ASG_DataSeg;
}

void TFEtherNetIP_Data_Seg::Set_Lang() {
    const auto& t = core_.texts;
    setWindowTitle(qs(t.caption));
    L_SW_Desc->setText(qs(t.desc));
    L_SW_Desc->adjustSize();
    Btn_OK->setText(qs(t.ok));
    Btn_OK->setToolTip(qs(t.okHint));
    Btn_Cancel->setText(qs(t.cancel));
    Btn_Cancel->setToolTip(qs(t.cancelHint));
}

void TFEtherNetIP_Data_Seg::FormShow() {
    core_.Show();
    ASG_DataSeg->refresh();
}

void TFEtherNetIP_Data_Seg::Btn_OKClick() {
    if (core_.Check_Value()) accept();
}
