#pragma once
// The core of the OPC UA client editor: the servers of the device's OPC UA client with the
// variables read from and written to each one, the server table, the read and write tables of
// the selected server, the server actions, the automatic positioning, the check and the file
// OPC_UA_Client.xml.
//
// The variable tables always show one server. They are stored back into it before anything
// else looks at the objects: before another server row is selected, before every button's
// action and before OK (Store_Tables).
#include "editors/network/OPC_UA_Model.h"
#include "shell/RuleEditor.h"

#include <functional>
#include <memory>
#include <vector>

namespace tvk {

class OPC_UA_Add_Server;
class OPC_UA_Scan_Server;

class OPC_UA_Client_Access : public RuleEditor {
public:
    OPC_UA_Client_Access();

    enum Grid { Grid_Read = 0, Grid_Write = 1 };
    // Columns shared by both variable tables, then the read table's and the write table's own.
    enum Column { Col_N, Col_Enable, Col_Name, Col_Node_Type, Col_Node_Id, Col_Var_Type, Col_NS };
    enum Read_Column { R_Time = 7, R_Position, R_Mnemonic };
    enum Write_Column { W_On_Change = 7, W_On_CMD, W_On_Timer, W_Time, W_Position, W_Mnemonic };

    static constexpr int Max_Position = 1499;

    std::vector<std::unique_ptr<TOPC_UA_Server>> OPC_UA_Server_List;
    CellTable ACG_OPC_UA_Server;
    std::vector<std::string> Hint_Server_List;
    int Server_Row = 1;     // the selected server row
    int Shown_Server = -1;  // the server whose variables the tables show (-1: none)

    struct Texts {
        std::string serverTitle, varsTitle;
        ButtonText add, modify, del, scan;
    } Own_Texts;

    // The dialogs: their cores and how they are shown (true on OK). The window shows its
    // dialog windows; tests answer in their place.
    OPC_UA_Add_Server* Server_Dialog = nullptr;
    OPC_UA_Scan_Server* Scan_Dialog = nullptr;
    std::function<bool()> Show_Server_Dialog;
    std::function<bool()> Show_Scan_Dialog;

    void Set_Lang() override;
    bool Controllo_dati() override;
    std::filesystem::path File() const override;
    void Load() override;
    void Save() override;
    void Show() override;
    // The showing's reset: one empty server row, cleared variable tables, no servers.
    void Reset() override;

    CellTable& Read_Table() { return grids[Grid_Read].table; }
    CellTable& Write_Table() { return grids[Grid_Write].table; }

    TOPC_UA_Server* Selected_Server();
    void Show_OPC_UA_Server_List();
    void Show_OPC_UA_Var_List();
    void Erase_OPC_UA_Var_R_List();
    void Erase_OPC_UA_Var_W_List();
    void Save_Variable_in_Read(int Ind_Server);
    void Save_Variable_in_Write(int Ind_Server);
    // Both tables into the server they show.
    void Store_Tables();
    // A click on server row `row`: the shown tables are stored, then the new server is shown.
    void Select_Server(int row);

    void Add_Server();
    void Modify_Server();
    void Delete_Server();
    void Scan_Server();
    void Add_Variables_In_Read();
    void Add_Variables_In_Write();
    void Delete_Server_Var_OPC_UA();
    void Auto_Position();
    void Start_Position(int& SP_Read, int& SP_Write);
    static int GetLenVarType(const std::string& DT);
    bool Controllo_Dati();

    // The row buttons: the tables are stored first, the row action runs on the active table,
    // and the table is stored into the selected server after it.
    void Row_Action(const std::function<void(int)>& action);

private:
    void fill_dialog_from(const TOPC_UA_Server& s);
    void take_dialog_into(TOPC_UA_Server& s);
    void save_table(int grid, int Ind_Server);
    void add_scanned(int scanCol, OPC_UA_Var_List TOPC_UA_Server::*list, int leftOutText);
};

}  // namespace tvk
