/*
 * Keeps the core by value beside the controls that show it, so the window that opens the dialog
 * can work on the same core before and after the show. The constructor makes the controls, and
 * their Qt parents own them.
 */
#pragma once
// The dialog in which a server of the device's OPC UA client is added or changed.
#include "editors/network/UOPC_UA_Add_Server.h"
#include "shell/ui/TVKForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class TFOPC_UA_Add_Server : public tvk::TVKForm {
    Q_OBJECT
public:
    TFOPC_UA_Add_Server();
    void Set_Lang() override;
    void FormShow() override;

    // The client access window stores this address as its Server_Dialog, so the dialog must live
    // as long as that pointer is used.
    tvk::OPC_UA_Add_Server& core() { return core_; }

    QCheckBox* CB_OPC_UA_Server_Enable = nullptr;
    QLineEdit* E_Server_Add = nullptr;
    QComboBox* CB_Auth = nullptr;
    QLineEdit* E_User = nullptr;
    QLineEdit* E_Pass = nullptr;
    QPlainTextEdit* RE_Certificate = nullptr;
    QPlainTextEdit* RE_Priv_Key = nullptr;
    QComboBox* CB_Sec_Type = nullptr;
    QComboBox* CB_Sec_Policy = nullptr;
    QLineEdit* E_Mnemonic = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;

    void Btn_OKClick();

private:
    tvk::OPC_UA_Add_Server core_;
    QLabel* L_Server_Add = nullptr;
    QLabel* L_Auth = nullptr;
    QLabel* L_User = nullptr;
    QLabel* L_Pass = nullptr;
    QLabel* L_Certificate = nullptr;
    QLabel* L_Priv_Key = nullptr;
    QLabel* L_Sec_Type = nullptr;
    QLabel* L_Sec_Policy = nullptr;
    QLabel* L_Mnemonic = nullptr;
    // True while show_fields writes the controls; the combo box handlers then return at once.
    bool filling_ = false;

    // Controls from the core's fields and layout, and back.
    void show_fields();
    void take_fields();
    void apply_layout();
};
