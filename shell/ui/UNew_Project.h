#pragma once
// Step 1: the dialog that creates a new configuration folder and opens it.
#include "shell/ui/TVKForm.h"

class QLabel;
class QLineEdit;

class TFNew_Project : public tvk::TVKForm {
    Q_OBJECT
public:
    TFNew_Project();
    void Set_Lang() override;
    void FormShow() override;
    void Btn_OKClick();

    QLabel* Label1 = nullptr;
    QLineEdit* E_New_Proj = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
};
