/*
 * Edits the values of a data segment in a grid over the core's table. The caller puts the
 * configuration into the core before showing the dialog and takes it back after OK.
 */
#include "editors/fieldbus/ui/UEtherNetIP_Data_Seg.h"

#include "shell/ui/GridView.h"

using tvk::DataSegEditor;

TFEtherNetIP_Data_Seg::TFEtherNetIP_Data_Seg()
    : tvk::GridDialog("TFEtherNetIP_Data_Seg", DataSegEditor::Client_Width, DataSegEditor::Client_Height) {
    set_grid(&core_.ASG_DataSeg, "ASG_DataSeg");
    connect(Btn_OK, &QPushButton::clicked, this, &TFEtherNetIP_Data_Seg::Btn_OKClick);
    Set_Lang();
}

TFEtherNetIP_Data_Seg::~TFEtherNetIP_Data_Seg() { drop_grid(); }

void TFEtherNetIP_Data_Seg::Grid_Built(tvk::GridView* grid) {
    ASG_DataSeg = grid;
    // A pick in a list of named values sets the member's value and its "Value (int)" cell.
    ASG_DataSeg->cellModel()->onEdited = [this](int c, int r) {
        // Only the value column of a row with a list of named values is handled here; the refresh
        // shows the cells that Combo_Change altered.
        if (c == DataSegEditor::C_Value && core_.Value_Items(r)) {
            core_.Combo_Change(r, core_.ASG_DataSeg.cell(c, r));
            ASG_DataSeg->refresh();
        }
    };
}

void TFEtherNetIP_Data_Seg::Set_Lang() { apply_texts(core_.texts); }

void TFEtherNetIP_Data_Seg::FormShow() {
    core_.Show();
    grid()->refresh();
}

void TFEtherNetIP_Data_Seg::Btn_OKClick() {
    // If the check fails, the dialog stays open with the entries in place.
    if (core_.Check_Value()) accept();
}
