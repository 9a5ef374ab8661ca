/*
 * Lets the user choose objects of an EDE file and name the device they belong to. Callers fill the
 * core and call Show_EDE_File, which reads the file first and shows the dialog only if that
 * succeeds. The widgets then pass edits and button clicks to the core, whose results the caller
 * reads after OK.
 */
#include "editors/fieldbus/ui/UImportEDEFile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using tvk::qs;

TFImportEDEFile::TFImportEDEFile() : tvk::TVKForm("TFImportEDEFile") {
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    P_ID = new QWidget(body());
    P_ID->setObjectName("P_ID");
    P_ID->setFixedHeight(22);
    auto* row = new QHBoxLayout(P_ID);
    row->setContentsMargins(8, 0, 8, 0);
    LID_IP = new QLabel(P_ID);
    LID_IP->setObjectName("LID_IP");
    E_ID_IP = new QLineEdit(P_ID);
    E_ID_IP->setObjectName("E_ID_IP");
    E_ID_IP->setFixedWidth(135);
    row->addWidget(LID_IP);
    row->addWidget(E_ID_IP);
    row->addStretch(1);
    layout->addWidget(P_ID);
    // textChanged fires for typing and for setText alike, so the core's device text follows the
    // field in both cases.
    connect(E_ID_IP, &QLineEdit::textChanged, this, [this](const QString& t) { core_.E_ID_IP = t.toStdString(); });

    QWidget* buttons = tvk::make_button_panel(this);
    static_cast<QVBoxLayout*>(this->layout())->addWidget(buttons);
    Btn_OK = make_button(buttons, "Btn_OK", 16, 6);
    Btn_Cancel = make_button(buttons, "Btn_Cancel", 134, 6);
    Btn_Select_All = make_button(buttons, "Btn_Select_All", 252, 6);
    Btn_Unselect_All = make_button(buttons, "Btn_Unselect_All", 370, 6);
    connect(Btn_OK, &QPushButton::clicked, this, &TFImportEDEFile::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Btn_Select_All, &QPushButton::clicked, this, &TFImportEDEFile::Btn_Select_AllClick);
    connect(Btn_Unselect_All, &QPushButton::clicked, this, &TFImportEDEFile::Btn_Unselect_AllClick);
    setClientSize(863, 337);
    Set_Lang();
}

TFImportEDEFile::~TFImportEDEFile() {
    // The grid looks at the core's table: it goes before the core does.
    hide();
    // Deleting a null pointer does nothing, so a dialog that was never shown needs no test.
    delete ACG;
}

void TFImportEDEFile::Set_Lang() {
    // The core has to switch its texts first, since the widgets below copy them.
    core_.Set_Lang();
    const auto& t = core_.texts;
    setWindowTitle(qs(t.caption));
    L_SW_Desc->setText(qs(t.desc));
    Btn_OK->setText(qs(t.ok));
    Btn_Cancel->setText(qs(t.cancel));
    Btn_Select_All->setText(qs(t.selectAll));
    Btn_Unselect_All->setText(qs(t.unselectAll));
    LID_IP->setText(qs(t.idLabel));
    if (ACG) ACG->refresh();
}

void TFImportEDEFile::FormShow() {
    // The field is set only when it differs, which avoids a needless reset of the cursor.
    if (E_ID_IP->text().toStdString() != core_.E_ID_IP) E_ID_IP->setText(qs(core_.E_ID_IP));
    // The grid is made once and reused; later shows only refresh it over the same table.
    if (!ACG) {
        ACG = new tvk::GridView(&core_.ACG, &noHints_, body());
        ACG->setObjectName("ACG");
        ACG->cellModel()->onEdited = [this](int c, int r) { core_.ACGCheckBoxClick(c, r); };
        // The stretch factor of 1 gives the grid the height left below the device row.
        static_cast<QVBoxLayout*>(body()->layout())->addWidget(ACG, 1);
    }
    ACG->refresh();
    E_ID_IP->setFocus();
}

int TFImportEDEFile::Show_EDE_File() {
    // A file that cannot be used gives the same result as Cancel, so callers need only test for
    // Accepted.
    if (!core_.FormShow()) return QDialog::Rejected;
    return ShowModal();
}

void TFImportEDEFile::Btn_OKClick() {
    // When the core refuses, the dialog stays open and the user can correct the input.
    if (core_.Btn_OKClick()) accept();
}

void TFImportEDEFile::Btn_Select_AllClick() {
    core_.Btn_Select_AllClick();
    // The core changes the table directly, so the view has to be refreshed; before the first show
    // there is none.
    if (ACG) ACG->refresh();
}

void TFImportEDEFile::Btn_Unselect_AllClick() {
    core_.Btn_Unselect_AllClick();
    if (ACG) ACG->refresh();
}
