#pragma once
// The about box: the program's name, the device, the software code, the version and the
// document code of the device's manual, with a link to the maker's web site. Not translated.
#include "shell/ui/TVKForm.h"

class QLabel;

class TFAbout : public tvk::TVKForm {
    Q_OBJECT
public:
    TFAbout();
    void FormShow() override;
    // The click of the web label and of the logo: opens the maker's home page.
    void Label4Click();

    QLabel* Image2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label12 = nullptr;
    QPushButton* LbButton1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* add_label(const char* name, int top, int left, const char* text);
};
