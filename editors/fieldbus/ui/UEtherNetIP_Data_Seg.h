#pragma once
// The data segment editor window: the members of a target configuration copy, each value
// editable (a list of named values where the parameter has one), checked on OK.
#include "editors/fieldbus/UEtherNetIP_Data_Seg.h"
#include "editors/fieldbus/ui/GridDialog.h"

class TFEtherNetIP_Data_Seg : public tvk::GridDialog {
    Q_OBJECT
public:
    TFEtherNetIP_Data_Seg();
    ~TFEtherNetIP_Data_Seg() override;

    void Set_Lang() override;
    void FormShow() override;

    tvk::DataSegEditor& core() { return core_; }

    tvk::GridView* ASG_DataSeg = nullptr;   // made at the first show

    void Btn_OKClick();

private:
    tvk::DataSegEditor core_;
    void Grid_Built(tvk::GridView* grid) override;
};
