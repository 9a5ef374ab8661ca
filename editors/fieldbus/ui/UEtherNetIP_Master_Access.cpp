#include "editors/fieldbus/ui/UEtherNetIP_Master_Access.h"

#include "editors/fieldbus/UEtherNetIP_Master_Access.h"
#include "editors/fieldbus/ui/UEtherNEtIP_EDS.h"
#include "editors/fieldbus/ui/UEtherNetIP_Data_Seg.h"
#include "shell/ui/Forms.h"

using tvk::EtherNetIP_Master_Access;
using tvk::qs;

TFEtherNetIP_Master_Access::TFEtherNetIP_Master_Access()
    : tvk::RuleEditorWindow("TFEtherNetIP_Master_Access", std::make_unique<EtherNetIP_Master_Access>()) {
    Btn_Import_EDS = make_button(buttonPanel(), "Btn_Import_EDS", 724, 6);
    connect(Btn_Import_EDS, &QPushButton::clicked, this, &TFEtherNetIP_Master_Access::Btn_Import_EDSClick);
    // Insert Row moves the rows' configurations with them.
    Btn_InsRow->disconnect(this);
    connect(Btn_InsRow, &QPushButton::clicked, this, &TFEtherNetIP_Master_Access::Btn_InsRowClick);
    Set_Lang();
}

EtherNetIP_Master_Access& TFEtherNetIP_Master_Access::core() { return static_cast<EtherNetIP_Master_Access&>(editor()); }

void TFEtherNetIP_Master_Access::Set_Lang() {
    RuleEditorWindow::Set_Lang();
    if (!Btn_Import_EDS) return;
    Btn_Import_EDS->setText(qs(core().importButton.caption));
    Btn_Import_EDS->setToolTip(qs(core().importButton.hint));
}

void TFEtherNetIP_Master_Access::Grids_Built() {
    tvk::GridView* g = grid(0);
    connect(g, &QAbstractItemView::doubleClicked, this, [this, g](const QModelIndex& index) {
        DblClickCell(index.row() + 1, g->cellModel()->realColumn(index.column()));
    });
}

void TFEtherNetIP_Master_Access::Btn_InsRowClick() {
    core().Insert_Slave_Row();
    refresh();
}

void TFEtherNetIP_Master_Access::Btn_Import_EDSClick() {
    const auto file = core().Ask_EDS_File();
    if (!file) return;
    TFEtherNEtIP_EDS* picker = tvk::forms().FEtherNEtIP_EDS;
    picker->EDS_FileName = *file;
    if (picker->ShowModal() != QDialog::Accepted) return;
    core().Import_Connection(picker->core(), picker->core().ACG.Row);
    refresh();
}

void TFEtherNetIP_Master_Access::DblClickCell(int r, int c) {
    if (c != EtherNetIP_Master_Access::C_Data_Segment) return;
    const tvk::TTargetConfig* own = core().Config(r);
    if (!own) return;
    TFEtherNetIP_Data_Seg* editor = tvk::forms().FEtherNetIP_Data_Seg;
    editor->core().TC = tvk::CopyTargetConf(*own);
    if (editor->ShowModal() == QDialog::Accepted) core().Take_Values(r, editor->core().TC);
    editor->core().TC = tvk::TTargetConfig{};
    refresh();
}
