/*
 * Lays out a dialog with a fixed text, an edit field and a date text in one row, and stores the
 * resulting file name on OK. The constructor creates the widgets, then has Set_Lang fill in the
 * captions. Btn_OK_Click passes the typed part and the shown date to Profinet_Name_OK and keeps
 * what comes back in Name_File_XML for the caller.
 */
#include "editors/fieldbus/ui/UProfinetFileName.h"

#include "shell/ULanguage.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace tvk;

GSDML_Date (*TFProfinetFileName::Date_Source)() = &GSDML_Today;

namespace {

QLabel* label(QWidget* parent, const char* name, int x, int y) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->move(x, y);
    return l;
}

}  // namespace

TFProfinetFileName::TFProfinetFileName() : TVKForm("TFProfinetFileName") {
    L_Select_Name = label(this, "L_Select_Name", 16, 70);
    L_FixPart_1 = label(this, "L_FixPart_1", 16, 107);
    L_UsedPart = label(this, "L_UsedPart", 179, 107);
    L_FixPart_2 = label(this, "L_FixPart_2", 447, 107);
    L_XML_Fix1 = label(this, "L_XML_Fix1", 16, 126);
    L_XML_Fix1->setText(qs(GSDML_Fixed_Part));
    fit_to_text(L_XML_Fix1);
    E_XML_User = new QLineEdit(this);
    E_XML_User->setObjectName("E_XML_User");
    E_XML_User->setGeometry(179, 123, 267, 21);
    L_XML_Fix2 = label(this, "L_XML_Fix2", 447, 126);
    // The date is taken once, here. Btn_OK_Click reads it back from this label, so the name
    // carries the date on screen even if the day changes meanwhile.
    L_XML_Fix2->setText(qs(GSDML_Date_Part(Date_Source())));
    fit_to_text(L_XML_Fix2);
    auto* panel = make_button_panel(this);
    static_cast<QVBoxLayout*>(layout())->addWidget(panel);
    Btn_OK = make_button(panel, "Btn_OK", 16, 6);
    Btn_Cancel = make_button(panel, "Btn_Cancel", 134, 6);
    connect(Btn_OK, &QPushButton::clicked, this, &TFProfinetFileName::Btn_OK_Click);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(540, 205);
    // Must follow the creation of the labels and buttons, whose pointers are null until then.
    Set_Lang();
}

void TFProfinetFileName::Set_Lang() {
    setWindowTitle(qs(T(4800)));
    L_SW_Desc->setText(qs(T(4801)));
    const std::pair<QLabel*, int> labels[] = {{L_Select_Name, 4802}, {L_FixPart_1, 4803}, {L_UsedPart, 4804}, {L_FixPart_2, 4805}};
    for (auto [l, idx] : labels) {
        l->setText(qs(T(idx)));
        fit_to_text(l);
    }
    Btn_OK->setText(qs(T(4806)));
    Btn_Cancel->setText(qs(T(4807)));
}

void TFProfinetFileName::Btn_OK_Click() {
    const std::string name = Profinet_Name_OK(E_XML_User->text().toStdString(), L_XML_Fix2->text().toStdString());
    // An empty result keeps the dialog open and leaves Name_File_XML as it was.
    if (name.empty()) return;
    Name_File_XML = name;
    accept();
}
