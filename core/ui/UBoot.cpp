/*
 * Creates every panel of the dialog hidden in the constructor, then lets FormShow pick the ones
 * that Form_Type needs and size the window to them. Values pass between the widgets and core_:
 * FormShow sends the octet texts in, calls Restore() and writes the result back to the widgets,
 * while Btn_UpdateClick copies the widgets into core_ and starts the update there. The core
 * reaches back into the dialog through the pump and busy callbacks. Set_Lang refills the option
 * list, so it has to run before the stored option is selected.
 */
#include "core/ui/UBoot.h"

#include "shell/Converters.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

using tvk::T;
using tvk::qs;

namespace {

// The fixed height makes height() valid at once, which layout_panels needs when it adds up the
// window height before a layout pass.
QWidget* panel(QWidget* parent, const char* name, int height) {
    auto* p = new QWidget(parent);
    p->setObjectName(name);
    p->setFixedHeight(height);
    p->hide();
    return p;
}

QLabel* label(QWidget* parent, const char* name, int x, int y, const QString& text = QString()) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->move(x, y);
    return l;
}

}  // namespace

TFBoot::TFBoot() : tvk::TVKForm("TFBoot") {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    auto* body = new QVBoxLayout(this->body());
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    build_address_panel();
    build_search_panel();
    build_options_panel();
    build_serial_panel();
    body->addStretch(1);

    P_Button = tvk::make_button_panel(this);
    static_cast<QVBoxLayout*>(layout())->addWidget(P_Button);
    Btn_Cancel = make_button(P_Button, "Btn_Cancel", 16, 6);
    Btn_Update = make_button(P_Button, "Btn_Update", 134, 6, 180);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Btn_Update, &QPushButton::clicked, this, &TFBoot::Btn_UpdateClick);
    connect(Btn_COM_List, &QPushButton::clicked, this, &TFBoot::update_ComPort);

    // Handling events from inside the core's work keeps the window painted. It also lets clicks
    // through, so busy disables both buttons while an update runs; otherwise a second click could
    // start another update inside the first.
    core_.pump = [] { QCoreApplication::processEvents(); };
    core_.busy = [this](bool running) {
        Btn_Update->setEnabled(!running);
        Btn_Cancel->setEnabled(!running);
    };
}

void TFBoot::build_address_panel() {
    P_IP_Address = panel(body(), "P_IP_Address", 49);
    L_IP_Address = label(P_IP_Address, "L_IP_Address", 16, 4);
    const char* names[] = {"E_IP1", "E_IP2", "E_IP3", "E_IP4"};
    for (int i = 0; i < 4; ++i) {
        auto* e = new QLineEdit("0", P_IP_Address);
        e->setObjectName(names[i]);
        // Octets start 64 apart and are 55 wide: the first spans 16 to 71, its dot sits at 74 and
        // the next edit starts at 80.
        e->setGeometry(16 + i * 64, 22, 55, 21);
        // The filter sees a key press before the edit does, so the "." can be caught there.
        e->installEventFilter(this);
        (i == 0 ? E_IP1 : i == 1 ? E_IP2 : i == 2 ? E_IP3 : E_IP4) = e;
        if (i < 3) label(P_IP_Address, "L_Dot", 16 + i * 64 + 58, 25, ".");
    }
}

void TFBoot::build_options_panel() {
    P_Options = panel(body(), "P_Options", 72);
    L_Update_Option = label(P_Options, "L_Update_Option", 16, 4);
    CB_Update_Options = new QComboBox(P_Options);
    CB_Update_Options->setObjectName("CB_Update_Options");
    CB_Update_Options->setGeometry(16, 22, 247, 22);
    CB_Update_Option_Read_Back = new QCheckBox(P_Options);
    CB_Update_Option_Read_Back->setObjectName("CB_Update_Option_Read_Back");
    CB_Update_Option_Read_Back->setGeometry(16, 48, 250, 17);
    CB_Update_Option_Read_Back->setChecked(true);
}

void TFBoot::build_serial_panel() {
    P_Serial = panel(body(), "P_Serial", 51);
    L_COM_Port = label(P_Serial, "L_COM_Port", 16, 4, "Select the COM port for the Update");
    CB_COM_Port = new QComboBox(P_Serial);
    CB_COM_Port->setObjectName("CB_COM_Port");
    CB_COM_Port->setGeometry(16, 22, 247, 22);
    Btn_COM_List = make_button(P_Serial, "Btn_COM_List", 270, 20, 28, 24);
    Btn_COM_List->setToolTip("Update COM Ports List");
}

void TFBoot::build_search_panel() {
    P_Eth_Search = panel(body(), "P_Eth_Search", 184);
    L_List_Device = label(P_Eth_Search, "L_List_Device", 16, 4);
    Btn_Search = make_button(P_Eth_Search, "Btn_Search", 320, 2);
    CB_Find_All_TVK = new QCheckBox(P_Eth_Search);
    CB_Find_All_TVK->setObjectName("CB_Find_All_TVK");
    CB_Find_All_TVK->setGeometry(16, 160, 300, 17);
    CB_Find_All_TVK->setChecked(true);
}

// The device list of the search panel, made at the first show.
void TFBoot::build_device_list() {
    // FormShow calls this on each show, and the early return keeps the first table. Until then the
    // pointer is null, which is why Set_Lang tests it.
    if (ACG_List_Devices) return;
    ACG_List_Devices = new QTableWidget(0, 2, P_Eth_Search);
    ACG_List_Devices->setObjectName("ACG_List_Devices");
    ACG_List_Devices->setGeometry(16, 34, 380, 120);
    ACG_List_Devices->setColumnWidth(0, 180);
    ACG_List_Devices->setColumnWidth(1, 180);
}

void TFBoot::Set_Lang() {
    if (Form_Type >= 0 && Form_Type <= 2) {
        // Title and description texts come in pairs: Form_Type 1 takes 1602 for the title and 1603
        // for the description. Other form types leave both texts as they are.
        setWindowTitle(qs(T(1600 + 2 * Form_Type)));
        L_SW_Desc->setText(qs(T(1601 + 2 * Form_Type)));
    }
    L_IP_Address->setText(qs(T(1606)));
    fit_to_text(L_IP_Address);
    L_List_Device->setText(qs(T(1609)));
    Btn_Search->setText(qs(T(1610)));
    if (ACG_List_Devices) ACG_List_Devices->setHorizontalHeaderLabels({qs(T(1611)), qs(T(1612))});
    CB_Find_All_TVK->setText(qs(T(1613)));
    L_Update_Option->setText(qs(T(1614)));
    fit_to_text(L_Update_Option);
    // Clearing first keeps repeated calls from piling up entries. The selection falls back to the
    // first one, so a caller that wants another option must select it afterwards.
    CB_Update_Options->clear();
    CB_Update_Options->addItems({qs(T(1615)), qs(T(1616)), qs(T(1617))});
    CB_Update_Options->setCurrentIndex(0);
    CB_Update_Option_Read_Back->setText(qs(T(1618)));
    Btn_Cancel->setText(qs(T(1619)));
    Btn_Update->setText(qs(T(1620)));
    QLineEdit* edits[] = {E_IP1, E_IP2, E_IP3, E_IP4};
    for (int i = 0; i < 4; ++i) edits[i]->setToolTip(qs(T(1621 + i)));
    Btn_Search->setToolTip(qs(T(1629)));
    if (ACG_List_Devices) ACG_List_Devices->setToolTip(qs(T(1630)));
    CB_Find_All_TVK->setToolTip(qs(T(1631)));
    CB_Update_Options->setToolTip(qs(T(1632)));
    CB_Update_Option_Read_Back->setToolTip(qs(T(1633)));
    Btn_Cancel->setToolTip(qs(T(1634)));
    Btn_Update->setToolTip(qs(T(1635)));
}

// Shows the given panels from the top in this order, hides the others and fits the height.
void TFBoot::layout_panels(std::initializer_list<QWidget*> shown) {
    // The cast relies on the constructor having put a QVBoxLayout on the body.
    auto* body = static_cast<QVBoxLayout*>(this->body()->layout());
    int height = P_Title->height() + P_Button->height();
    // All four panels leave the layout first, so a panel from an earlier show is neither inserted
    // twice nor left in its old position.
    for (QWidget* p : {P_IP_Address, P_Eth_Search, P_Options, P_Serial}) {
        p->hide();
        body->removeWidget(p);
    }
    int at = 0;
    QWidget* previous = nullptr;
    for (QWidget* p : shown) {
        // Only the constructor's stretch is left in the layout at this point, so inserting from
        // index 0 keeps the panels above it.
        body->insertWidget(at++, p);
        p->show();
        // For Form_Type 1 this adds 49 and 72, so the window is 121 pixels taller than title and
        // buttons together.
        height += p->height();
        if (previous) setTabOrder(previous, p);
        previous = p;
    }
    // An empty list leaves all panels hidden and the window size untouched.
    if (!previous) return;
    setTabOrder(previous, P_Button);
    setFixedSize(449, height);
}

void TFBoot::FormShow() {
    core_.Form_Type = Form_Type;
    // The table must exist before Set_Lang, or its headers and tooltip would stay unset on the
    // first show.
    build_device_list();
    Set_Lang();
    L_SW_Code->setText(qs(tvk::SW_Code));
    if (Form_Type == 1) layout_panels({P_IP_Address, P_Options});
    else if (Form_Type == 0) layout_panels({P_Serial, P_Options});
    else layout_panels({});
    // The remaining form types show no panels, so there is nothing to restore or focus.
    if (Form_Type != 0 && Form_Type != 1) return;
    take_address();   // the edits keep their texts unless a remembered address replaces them
    core_.Restore();
    QLineEdit* edits[] = {E_IP1, E_IP2, E_IP3, E_IP4};
    for (int i = 0; i < 4; ++i) edits[i]->setText(qs(core_.E_IP[static_cast<size_t>(i)]));
    // This has to follow Set_Lang, which resets the selection to 0.
    CB_Update_Options->setCurrentIndex(core_.Update_Option);
    CB_Update_Option_Read_Back->setChecked(core_.Read_Back);
    if (Form_Type == 1) {
        E_IP1->setFocus();
    } else {
        // The ports are listed anew at each serial show, so the box matches the ports found at
        // that moment.
        update_ComPort();
        CB_COM_Port->setFocus();
    }
}

void TFBoot::take_address() {
    QLineEdit* edits[] = {E_IP1, E_IP2, E_IP3, E_IP4};
    for (int i = 0; i < 4; ++i) core_.E_IP[static_cast<size_t>(i)] = edits[i]->text().toStdString();
}

void TFBoot::Btn_UpdateClick() {
    take_address();
    core_.Form_Type = Form_Type;
    // An empty combo box reports -1, which is raised to 0 so the core gets a non-negative option.
    core_.Update_Option = std::max(0, CB_Update_Options->currentIndex());
    core_.Read_Back = CB_Update_Option_Read_Back->isChecked();
    Last_Outcome = core_.Btn_UpdateClick();
}

void TFBoot::update_ComPort() {
    // The list is rebuilt from nothing: an entry "3" is shown as "COM3", the first port is
    // selected and an earlier choice is not kept. Without ports the box stays empty.
    CB_COM_Port->clear();
    for (const std::string& n : tvk::List_COM_Ports()) CB_COM_Port->addItem(qs("COM" + n));
    if (CB_COM_Port->count() > 0) CB_COM_Port->setCurrentIndex(0);
}

QLineEdit* TFBoot::ip_edit(int i) const {
    QLineEdit* edits[] = {E_IP1, E_IP2, E_IP3, E_IP4};
    // Out-of-range indexes give nullptr instead of reading past the array.
    return i >= 0 && i < 4 ? edits[i] : nullptr;
}

// "." in an octet edit moves on to the next octet and is never typed.
bool TFBoot::eventFilter(QObject* watched, QEvent* event) {
    // Comparing the text rather than the key code treats the main and the keypad "." alike.
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->text() != ".")
        return tvk::TVKForm::eventFilter(watched, event);
    // The loop stops before the fourth edit, which has no successor; there the key is dropped and
    // the focus stays. A disabled successor also keeps the focus where it is.
    for (int i = 0; i < 3; ++i)
        if (watched == ip_edit(i) && ip_edit(i + 1)->isEnabled()) ip_edit(i + 1)->setFocus();
    return true;
}
