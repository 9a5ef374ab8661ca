#pragma once
// The dialog that lists the objects of an EDE file: the user names the BACnet device, chooses
// which objects to import and whether each becomes a read or a write rule.
#include "editors/fieldbus/UImportEDEFile.h"
#include "shell/ui/GridView.h"
#include "shell/ui/TVKForm.h"

class QLabel;
class QLineEdit;

class TFImportEDEFile : public tvk::TVKForm {
    Q_OBJECT
public:
    TFImportEDEFile();
    ~TFImportEDEFile() override;

    void Set_Lang() override;
    // Re-reads the grid and the device field from the core (the core's FormShow has read the file).
    void FormShow() override;
    // Reads core().EDE_File and shows the dialog modally; a file that gives no object is reported
    // and the dialog is not shown (Rejected).
    int Show_EDE_File();

    tvk::ImportEDEFile& core() { return core_; }

    QWidget* P_ID = nullptr;
    QLabel* LID_IP = nullptr;
    QLineEdit* E_ID_IP = nullptr;
    tvk::GridView* ACG = nullptr;   // made at the first show
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* Btn_Select_All = nullptr;
    QPushButton* Btn_Unselect_All = nullptr;

    void Btn_OKClick();
    void Btn_Select_AllClick();
    void Btn_Unselect_AllClick();

private:
    tvk::ImportEDEFile core_;
    std::vector<std::string> noHints_;
};
