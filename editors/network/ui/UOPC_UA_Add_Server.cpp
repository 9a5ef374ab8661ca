/*
 * Edits one OPC UA server entry: the controls mirror core_.Fields, while core_ supplies the checks
 * and the layout. take_fields copies the controls into the core, show_fields copies the other way,
 * and apply_layout places the rows as core_.Layout asks. A change of authentication or security
 * type takes the fields, lets the core adjust and then updates the window. OK takes the fields
 * once more and closes the dialog only if the core accepts them.
 */
#include "editors/network/ui/UOPC_UA_Add_Server.h"

#include "shell/ULanguage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace tvk;

namespace {

constexpr int Label_Left = 16;
constexpr int Edit_Left = 134;
constexpr int Edit_Width = 251;
// These three rows keep their place. The rows below them are moved by apply_layout, so the tops
// the constructor gives those are just starting values.
constexpr int Enable_Top = 72;
constexpr int Address_Top = 104;
constexpr int Auth_Top = 136;

QLabel* label(QWidget* parent, const char* name, int top) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    // The label sits three pixels lower than its entry so that their texts line up; apply_layout
    // uses the same offset.
    l->move(Label_Left, top + 3);
    return l;
}

template <class W>
W* entry(QWidget* parent, const char* name, int top, int height = 21) {
    auto* w = new W(parent);
    w->setObjectName(name);
    w->setGeometry(Edit_Left, top, Edit_Width, height);
    return w;
}

// The position of an item is the number kept in the core's fields, so the order must not change:
// choosing "Certificate" stores 2 in Auth.
QComboBox* list(QWidget* parent, const char* name, int top, std::initializer_list<const char*> items) {
    auto* c = entry<QComboBox>(parent, name, top);
    for (const char* i : items) c->addItem(QString::fromUtf8(i));
    return c;
}

}  // namespace

TFOPC_UA_Add_Server::TFOPC_UA_Add_Server() : TVKForm("TFOPC_UA_Add_Server") {
    CB_OPC_UA_Server_Enable = new QCheckBox(this);
    CB_OPC_UA_Server_Enable->setObjectName("CB_OPC_UA_Server_Enable");
    CB_OPC_UA_Server_Enable->move(Label_Left, Enable_Top);
    L_Server_Add = label(this, "L_Server_Add", Address_Top);
    E_Server_Add = entry<QLineEdit>(this, "E_Server_Add", Address_Top);
    L_Auth = label(this, "L_Auth", Auth_Top);
    CB_Auth = list(this, "CB_Auth", Auth_Top, {"Anonymous", "Username and Password", "Certificate"});
    L_User = label(this, "L_User", 168);
    E_User = entry<QLineEdit>(this, "E_User", 168);
    L_Pass = label(this, "L_Pass", 200);
    E_Pass = entry<QLineEdit>(this, "E_Pass", 200);
    E_Pass->setEchoMode(QLineEdit::Password);
    // The user, certificate and security type rows all start at 168 and would overlap; the
    // apply_layout call at the end of the constructor places them before the dialog is shown.
    L_Certificate = label(this, "L_Certificate", 168);
    RE_Certificate = entry<QPlainTextEdit>(this, "RE_Certificate", 168, 89);
    L_Priv_Key = label(this, "L_Priv_Key", 268);
    RE_Priv_Key = entry<QPlainTextEdit>(this, "RE_Priv_Key", 268, 89);
    L_Sec_Type = label(this, "L_Sec_Type", 168);
    CB_Sec_Type = list(this, "CB_Sec_Type", 168, {"None", "Sign", "Sign and Encrypt"});
    L_Sec_Policy = label(this, "L_Sec_Policy", 200);
    CB_Sec_Policy = list(this, "CB_Sec_Policy", 200,
                         {"None", "Basic 128 RSA 15", "Basic 256", "Basic 256 SHA 256", "AES 128 SHA 256 RSA OAEP",
                          "AES 256 SHA 256 RSA PSS"});
    L_Mnemonic = label(this, "L_Mnemonic", 232);
    E_Mnemonic = entry<QLineEdit>(this, "E_Mnemonic", 232);

    auto* panel = make_button_panel(this);
    static_cast<QVBoxLayout*>(layout())->addWidget(panel);
    Btn_OK = make_button(panel, "Btn_OK", 85, 6);
    Btn_Cancel = make_button(panel, "Btn_Cancel", 203, 6);
    connect(Btn_OK, &QPushButton::clicked, this, &TFOPC_UA_Add_Server::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(CB_Auth, &QComboBox::currentIndexChanged, this, [this](int) {
        // show_fields sets this index itself. Reacting then would copy half filled controls back
        // over fields that are still waiting to be shown.
        if (filling_) return;
        take_fields();
        core_.Change_Fields();
        apply_layout();
    });
    connect(CB_Sec_Type, &QComboBox::currentIndexChanged, this, [this](int) {
        if (filling_) return;
        // show_fields below rewrites all entries from the core, so text typed since the last copy
        // would be lost without this.
        take_fields();
        core_.Check_Authorization();
        show_fields();
    });
    // Must come before apply_layout, which reads the core's Layout.
    core_.Change_Fields();
    apply_layout();
    Set_Lang();
}

void TFOPC_UA_Add_Server::Set_Lang() {
    // FormType 2 picks texts 4502 and 4503, any other value 4500 and 4501. FormShow later replaces
    // both with the core's own Caption and Desc.
    setWindowTitle(qs(core_.FormType == 2 ? T(4502) : T(4500)));
    L_SW_Desc->setText(qs(core_.FormType == 2 ? T(4503) : T(4501)));
    CB_OPC_UA_Server_Enable->setText(qs(T(4504)));
    fit_to_text(CB_OPC_UA_Server_Enable);
    CB_OPC_UA_Server_Enable->setToolTip(qs(T(4505)));
    const std::pair<QLabel*, QWidget*> rows[] = {{L_Server_Add, E_Server_Add}, {L_Auth, CB_Auth},       {L_User, E_User},
                                                 {L_Pass, E_Pass},             {L_Certificate, RE_Certificate},
                                                 {L_Priv_Key, RE_Priv_Key},    {L_Sec_Type, CB_Sec_Type},
                                                 {L_Sec_Policy, CB_Sec_Policy}, {L_Mnemonic, E_Mnemonic}};
    // Each row uses two numbers, label then tooltip: the address row takes 4506 and 4507, the
    // ninth row, the mnemonic, 4522 and 4523, and the OK button goes on at 4524. A row added or
    // moved here shifts the texts of those after it.
    int idx = 4506;
    for (const auto& [l, w] : rows) {
        l->setText(qs(T(idx)));
        fit_to_text(l);
        w->setToolTip(qs(T(idx + 1)));
        idx += 2;
    }
    Btn_OK->setText(qs(T(4524)));
    Btn_OK->setToolTip(qs(T(4525)));
    Btn_Cancel->setText(qs(T(4526)));
    Btn_Cancel->setToolTip(qs(T(4527)));
}

void TFOPC_UA_Add_Server::FormShow() {
    core_.Show();
    setWindowTitle(qs(core_.Caption));
    L_SW_Desc->setText(qs(core_.Desc));
    L_SW_Desc->adjustSize();
    show_fields();
    // show_fields mutes the handler of CB_Auth, so the layout for the loaded authentication type
    // has to be applied here.
    apply_layout();
    E_Server_Add->setFocus();
}

void TFOPC_UA_Add_Server::show_fields() {
    filling_ = true;
    const OPC_UA_Server_Fields& f = core_.Fields;
    CB_OPC_UA_Server_Enable->setChecked(f.Enable);
    E_Server_Add->setText(qs(f.Address));
    CB_Auth->setCurrentIndex(f.Auth);
    E_User->setText(qs(f.User));
    E_Pass->setText(qs(f.Pass));
    RE_Certificate->setPlainText(qs(f.Certificate));
    RE_Priv_Key->setPlainText(qs(f.Priv_Key));
    CB_Sec_Type->setCurrentIndex(f.Sec_Type);
    CB_Sec_Policy->setCurrentIndex(f.Sec_Policy);
    CB_Sec_Policy->setEnabled(core_.Policy_Enabled);
    E_Mnemonic->setText(qs(f.Mnemonic));
    filling_ = false;
}

void TFOPC_UA_Add_Server::take_fields() {
    OPC_UA_Server_Fields& f = core_.Fields;
    f.Enable = CB_OPC_UA_Server_Enable->isChecked();
    f.Address = E_Server_Add->text().toStdString();
    // A combo box with nothing chosen reports -1, which is stored as 0, its first item.
    f.Auth = std::max(0, CB_Auth->currentIndex());
    f.User = E_User->text().toStdString();
    f.Pass = E_Pass->text().toStdString();
    f.Certificate = RE_Certificate->toPlainText().toStdString();
    f.Priv_Key = RE_Priv_Key->toPlainText().toStdString();
    f.Sec_Type = std::max(0, CB_Sec_Type->currentIndex());
    f.Sec_Policy = std::max(0, CB_Sec_Policy->currentIndex());
    f.Mnemonic = E_Mnemonic->text().toStdString();
}

void TFOPC_UA_Add_Server::apply_layout() {
    const OPC_UA_Server_Layout& l = core_.Layout;
    // Changes the vertical place only, so the columns set by the constructor remain.
    auto place = [](QLabel* label, QWidget* w, int top, bool shown) {
        label->move(label->x(), top + 3);
        w->move(w->x(), top);
        label->setVisible(shown);
        w->setVisible(shown);
    };
    place(L_User, E_User, l.userTop, l.userShown);
    // User and password share one flag, as do the certificate and its key; the three rows after
    // them are shown for every authentication type.
    place(L_Pass, E_Pass, l.passTop, l.userShown);
    place(L_Certificate, RE_Certificate, l.certTop, l.certShown);
    place(L_Priv_Key, RE_Priv_Key, l.keyTop, l.certShown);
    place(L_Sec_Type, CB_Sec_Type, l.secTypeTop, true);
    place(L_Sec_Policy, CB_Sec_Policy, l.secPolicyTop, true);
    place(L_Mnemonic, E_Mnemonic, l.mnemonicTop, true);
    // The window height follows the rows in use, and the fixed size keeps the user from changing
    // it.
    setFixedSize(OPC_UA_Add_Server::Client_Width, l.clientHeight);
}

void TFOPC_UA_Add_Server::Btn_OKClick() {
    take_fields();
    if (core_.Controlla_Dati()) accept();
}
