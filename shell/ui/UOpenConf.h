#pragma once
// Step 1: the dialog that lists the configurations and opens the chosen one.
#include "shell/ui/TVKForm.h"

#include <string>
#include <vector>

class QLabel;
class QListWidget;

class TFOpenConf : public tvk::TVKForm {
    Q_OBJECT
public:
    TFOpenConf();
    void Set_Lang() override;
    void FormShow() override;
    void ListBox1Click();

    std::vector<std::string> SL;   // the configuration names found
    std::string Name_Conf;         // the chosen one

    QLabel* Label1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
};
