/*
 * Asks for a name and hands it to Create_Configuration. The dialog is accepted only when that
 * returns an empty string; otherwise the error is shown and the typed name stays for another try.
 */
#include "shell/ui/UNew_Project.h"

#include "platform/UiServices.h"
#include "shell/Configurations.h"
#include "shell/ULanguage.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace tvk;

TFNew_Project::TFNew_Project() : TVKForm("TFNew_Project") {
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->move(16, 70);
    E_New_Proj = new QLineEdit(this);
    E_New_Proj->setObjectName("E_New_Proj");
    E_New_Proj->setGeometry(16, 94, 297, 21);
    connect(E_New_Proj, &QLineEdit::returnPressed, this, &TFNew_Project::Btn_OKClick);
    auto* panel = make_button_panel(this);
    static_cast<QVBoxLayout*>(layout())->addWidget(panel);
    // With the default width of 110, OK ends at 195 and Cancel runs from 203 to 313, the right
    // edge of the name field (16 + 297).
    Btn_OK = make_button(panel, "Btn_OK", 85, 6);
    Btn_Cancel = make_button(panel, "Btn_Cancel", 203, 6);
    connect(Btn_OK, &QPushButton::clicked, this, &TFNew_Project::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(331, 162);
    Set_Lang();
}

void TFNew_Project::Set_Lang() {
    setWindowTitle(qs(T(100)));
    L_SW_Desc->setText(qs(T(101)));
    Label1->setText(qs(T(102)));
    // The label is in no layout and must be resized for each language; from the constructor this
    // waits until the window is shown.
    fit_to_text(Label1);
    Btn_OK->setText(qs(T(103)));
    Btn_Cancel->setText(qs(T(104)));
    E_New_Proj->setToolTip(qs(T(108)));
    Btn_OK->setToolTip(qs(T(109)));
    Btn_Cancel->setToolTip(qs(T(110)));
}

void TFNew_Project::FormShow() {
    // The same dialog can be opened again, so the last name is dropped.
    E_New_Proj->clear();
    E_New_Proj->setFocus();
}

void TFNew_Project::Btn_OKClick() {
    std::string error = Create_Configuration(E_New_Proj->text().toStdString());
    if (!error.empty()) {
        show_error(error);
        return;
    }
    accept();
}
