#pragma once
// The SNMP agent's objects: values managers read (and the device sends as traps) and values they
// write, 256 rules each, placed in the device's data array and named by their Description, which
// the MIB module takes as the object's name. Saved in SNMP_Trap.xml, readable by its owner only
// (it holds the communities).
#include "shell/ProjectFile.h"
#include "shell/RuleEditor.h"

#include <string>
#include <vector>

namespace tvk {

namespace snmp_trap {
enum ReadCol {
    R_N = 0, R_Enable, R_Community_Name, R_Type, R_On_Change, R_On_Command, R_On_Timer, R_Time, R_Position, R_Bit,
    R_NumBits, R_Description, R_IP_Address, R_Conversion, R_Mnemonic, R_Count
};
enum WriteCol {
    W_N = 0, W_Enable, W_Community_Name, W_Type, W_Position, W_Bit, W_NumBits, W_Description, W_Conversion,
    W_Mnemonic, W_Count
};
enum Grid { Read = 0, Write = 1 };
inline constexpr int Rule_Rows = 256;
}  // namespace snmp_trap

// The character rules: Check_Type 0 for a Community Name (letters and digits), 1 for a Description
// (a lower-case letter first, then letters and digits). True when str breaks the rule; an empty text
// passes both.
bool Check_Error_CommName_Desc(const std::string& str, int Check_Type);

// True when name is one that the MIB module already holds for its own nodes, so an object of that
// name would define it twice, or a word that MIB readers reserve (the status words).
bool Is_MIB_Module_Name(const std::string& name);

class SNMPTrapEditor : public RuleEditor {
public:
    SNMPTrapEditor();

    int NByte_IN = 1440;
    int NByte_OUT = 1440;
    std::vector<std::string> SL_Check_Desc;

    void Set_Lang() override;
    bool Controllo_dati() override;
    std::filesystem::path File() const override;
    const FileLayout* Layout() const override { return &file_; }
    void Set_Bounds() override;
    void Load() override;
    void Cell_Edited(int g, int col, int row) override;

    // Renumbers column 0 of the grid: the running number of the enabled rows, empty for the others.
    void Index_Row_Build(int g);

private:
    FileLayout file_;
};

}  // namespace tvk
