#pragma once
// The editor of the device's OPC UA client: the server table with its buttons above, the read
// and write tables of the selected server on their tab sheets below.
#include "editors/network/UOPC_UA_Client_Access.h"
#include "shell/ui/RuleEditorWindow.h"

class QLabel;

class TFOPC_UA_Client_Access : public tvk::RuleEditorWindow {
    Q_OBJECT
public:
    TFOPC_UA_Client_Access();
    void Set_Lang() override;
    void FormShow() override;

    tvk::OPC_UA_Client_Access& core() { return static_cast<tvk::OPC_UA_Client_Access&>(editor()); }

    // The server table and its controls, made at the first show.
    tvk::GridView* ACG_OPC_UA_Server = nullptr;
    QLabel* L_Server_List = nullptr;
    QLabel* L_Vars_List = nullptr;
    QPushButton* Btn_Add_Server = nullptr;
    QPushButton* Btn_Modify_Server = nullptr;
    QPushButton* Btn_Delete_Server = nullptr;
    QPushButton* Btn_Scan_Server = nullptr;
    QPushButton* Btn_AutoPosition = nullptr;

private:
    void Grids_Built() override;
    void apply_own_texts();
    // Runs a server action with the tables stored first, then shows the objects again.
    void server_action(void (tvk::OPC_UA_Client_Access::*action)());
    void refresh_all();
    void connect_dialogs();
};
