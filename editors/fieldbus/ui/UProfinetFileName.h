#pragma once
// The dialog that builds the GSDML file name: the fixed part, the user's part and the date on
// which the dialog was created.
#include "editors/fieldbus/UProfinetXML.h"
#include "shell/ui/TVKForm.h"

#include <string>

class QLabel;
class QLineEdit;

class TFProfinetFileName : public tvk::TVKForm {
    Q_OBJECT
public:
    TFProfinetFileName();
    void Set_Lang() override;
    void Btn_OK_Click();

    std::string Name_File_XML;

    // Where the date of the name comes from (tests fix it before the windows are created).
    static tvk::GSDML_Date (*Date_Source)();

    QLabel* L_Select_Name = nullptr;
    QLabel* L_FixPart_1 = nullptr;
    QLabel* L_UsedPart = nullptr;
    QLabel* L_FixPart_2 = nullptr;
    QLabel* L_XML_Fix1 = nullptr;
    QLineEdit* E_XML_User = nullptr;
    QLabel* L_XML_Fix2 = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
};
