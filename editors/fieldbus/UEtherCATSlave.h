#pragma once
// The EtherCAT slave's process variables: what the slave sends to the master and what it
// receives, 256 variables each, with their byte positions and start bits in the device's
// exchange array computed as they are edited (consecutive Bool variables share bytes).
// Saved in EtherCAT_Slave.xml, which the ESI generator reads.
#include "shell/ProjectFile.h"
#include "shell/RuleEditor.h"

#include <string>
#include <vector>

namespace tvk {

namespace ethercat {
enum Grid { SlaveMaster = 0, MasterSlave = 1 };
// Columns both tables share.
enum Col { N = 0, Enable = 1, Type = 2, Length = 3, Name = 4 };
// The columns that follow Name, which differ: the slave-to-master table has an Init Value.
struct Columns {
    int initValue;   // -1: none
    int position;
    int startBit;
    int mnemonic;
};
inline constexpr Columns StM_Columns{.initValue = 5, .position = 6, .startBit = 7, .mnemonic = 8};
inline constexpr Columns MtS_Columns{.initValue = -1, .position = 5, .startBit = 6, .mnemonic = 7};
inline constexpr int Variable_Rows = 256;
}  // namespace ethercat

// The type names offered in the Type column, in their order.
const std::vector<std::string>& VarType();

// Bytes a variable of this type takes in the exchange array: 1, 2 or 4 for the fixed types,
// else the number in its Length cell (0 when it is none).
std::int64_t EtherCAT_Var_Size(const std::string& type, const std::string& length);

class EtherCATSlaveEditor : public RuleEditor {
public:
    EtherCATSlaveEditor();

    void Set_Lang() override;
    bool Controllo_dati() override { return true; }
    std::filesystem::path File() const override;
    const FileLayout* Layout() const override { return &file_; }
    void Load() override;

    void Cell_Edited(int g, int col, int row) override;
    void After_Paste(int g, int row) override;
    void After_Delete_Question(int g) override { Calc_Position_Bit(g); }

    // The length rule of the type text on the Length cell of row of grid g: fixed types set
    // their size and lock the cell, strings get "10" and an editable cell, other texts nothing.
    void VarSetLength(int g, const std::string& type, int row);
    // Recomputes the Position and Start Bit cells of grid g.
    void Calc_Position_Bit(int g);

private:
    FileLayout file_;
    // The Length cell takes the read-only state of the row's type, keeping its text.
    void Lock_Length(int g, int row);
};

}  // namespace tvk
