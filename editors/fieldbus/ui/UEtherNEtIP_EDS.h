#pragma once
// The EDS connection picker: a read-only table of the connections of an EDS file, one row each;
// the user selects one and confirms. A file without connections is reported and the dialog
// closes itself with Cancel, from its timer once it is on screen.
#include "editors/fieldbus/UEtherNEtIP_EDS.h"
#include "editors/fieldbus/ui/GridDialog.h"

#include <string>

class QTimer;

class TFEtherNEtIP_EDS : public tvk::GridDialog {
    Q_OBJECT
public:
    TFEtherNEtIP_EDS();
    ~TFEtherNEtIP_EDS() override;

    void Set_Lang() override;
    void FormShow() override;

    tvk::EDS_Picker& core() { return core_; }

    std::string EDS_FileName;  // set by the caller before the dialog is shown
    tvk::GridView* ACG = nullptr;   // made at the first show
    QTimer* TClose = nullptr;

    // The timer's event: the message and Cancel.
    void TCloseTimer();

private:
    tvk::EDS_Picker core_;
    void Grid_Built(tvk::GridView* grid) override;
};
