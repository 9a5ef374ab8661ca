#pragma once
// The core of the editor of the device's own OPC UA server variables: one string grid of 250
// variables (type, position and length in the exchange array, name, access, mnemonic) and the
// file OPC_UA_Server.xml.
#include "shell/RuleEditor.h"

#include <string>
#include <vector>

namespace tvk {

class OPC_UA_Server_Access : public RuleEditor {
public:
    OPC_UA_Server_Access();

    enum Column { Col_N, Col_Enable, Col_Type, Col_Position, Col_Length, Col_Name, Col_RW, Col_Mnemonic };
    static constexpr int Var_Rows = 250;
    static constexpr int Max_Position = 1999;

    std::vector<std::string> VarType;
    std::vector<std::string> RWType;

    CellTable& ASG() { return grids[0].table; }
    const CellTable& ASG() const { return grids[0].table; }

    void Init_Table();
    void Set_Lang() override;
    bool Controllo_dati() override;
    std::filesystem::path File() const override;
    void Reset() override;
    void Load() override;
    void Save() override;

    // The length rule of type ASelection on row ARow (ACol is not used).
    void VarSetLength(const std::string& ASelection, int ACol, int ARow);
    // A row is in use when its Type cell, trimmed, is not empty.
    bool In_Use(int r) const;

    void Cell_Edited(int g, int col, int row) override;
    void After_Paste(int g, int row) override;
    std::string Delete_Question(int g, int row) const override;
};

}  // namespace tvk
