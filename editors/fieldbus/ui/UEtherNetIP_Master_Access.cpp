/*
 * Extends the scanner rules window with EDS import, row insertion and data segment editing. The
 * two shared dialogs exchange data with this window through their cores, and the rules are changed
 * only after an accepted result.
 */
#include "editors/fieldbus/ui/UEtherNetIP_Master_Access.h"

#include "editors/fieldbus/UEtherNetIP_Master_Access.h"
#include "editors/fieldbus/ui/UEtherNEtIP_EDS.h"
#include "editors/fieldbus/ui/UEtherNetIP_Data_Seg.h"
#include "shell/ui/Forms.h"

using tvk::EtherNetIP_Master_Access;

TFEtherNetIP_Master_Access::TFEtherNetIP_Master_Access()
    : tvk::RuleEditorWindow("TFEtherNetIP_Master_Access", std::make_unique<EtherNetIP_Master_Access>()) {
    Btn_Import_EDS = button("Btn_Import_EDS");
    // Insert Row moves the rows' configurations with them.
    Btn_InsRow->disconnect(this);
    // Connected after the disconnect above, which would otherwise remove this connection too.
    connect(Btn_InsRow, &QPushButton::clicked, this, &TFEtherNetIP_Master_Access::Btn_InsRowClick);
}

// Defined here because the cast needs the full class, which the header only forward declares.
EtherNetIP_Master_Access& TFEtherNetIP_Master_Access::core() { return static_cast<EtherNetIP_Master_Access&>(editor()); }

void TFEtherNetIP_Master_Access::Extra_Button_Click(const std::string& name) {
    if (name == "Btn_Import_EDS") Btn_Import_EDSClick();
}

// The grid index is not needed; note that DblClickCell takes the row first.
bool TFEtherNetIP_Master_Access::Cell_DblClick(int g, int col, int row) { return DblClickCell(row, col); }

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
    // ACG.Row of the picker's table is the row the user selected.
    core().Import_Connection(picker->core(), picker->core().ACG.Row);
    refresh();
}

bool TFEtherNetIP_Master_Access::DblClickCell(int r, int c) {
    if (c != EtherNetIP_Master_Access::C_Data_Segment) return false;
    const tvk::TTargetConfig* own = core().Config(r);
    // A row without a configuration has nothing to edit, so the double click is reported as not
    // handled.
    if (!own) return false;
    TFEtherNetIP_Data_Seg* editor = tvk::forms().FEtherNetIP_Data_Seg;
    // Working on a copy means that Cancel leaves the rule's own configuration untouched.
    editor->core().TC = tvk::CopyTargetConf(*own);
    if (editor->ShowModal() == QDialog::Accepted) core().Take_Values(r, editor->core().TC);
    // The dialog is shared and outlives this call, so the copy is cleared after OK and Cancel
    // alike.
    editor->core().TC = tvk::TTargetConfig{};
    refresh();
    return true;
}
