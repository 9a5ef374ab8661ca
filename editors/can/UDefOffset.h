#pragma once
// The DeviceNet offsets: every input and output byte of every slave of the DeviceNet slave list
// gets a position in the exchange array (or "None") and a description. The slave list is read
// from DNETM_Net.xml; the positions are saved in DNETM_DefOff.xml, one node per slave in the
// order of the list. While the window is open the bytes live in one TSlave_DN per slave; the
// two byte grids show the slave selected in the slave grid.
#include "shell/RuleEditor.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tvk {

struct TSlave_DN {
    std::uint8_t ID = 0;
    std::uint16_t ByteIN = 0;
    std::uint16_t ByteOUT = 0;
    std::vector<std::string> SL_ByteIN;     // position per input byte: "None" or 0 .. MAX_BYTE_IN - 1
    std::vector<std::string> SL_ByteIN_M;   // description per input byte
    std::vector<std::string> SL_ByteOUT;
    std::vector<std::string> SL_ByteOUT_M;
};

// The position that took an array entry during the check; (-1, -1) when free.
struct Byte_Offset_Owner {
    int ID = -1;
    int Byte = -1;
};

class DefOffsetEditor : public RuleEditor {
public:
    enum { Grid_Slaves = 0, Grid_ByteIN = 1, Grid_ByteOUT = 2 };

    DefOffsetEditor();

    std::vector<TSlave_DN> List_Slaves_DN;
    int Slave_Before_Select = -1;
    int MAX_BYTE_IN = 1440;
    int MAX_BYTE_OUT = 1440;
    std::vector<Byte_Offset_Owner> Check_Byte_Offset;

    // Texts of the labels and pages besides the grids and buttons.
    std::string Label1, Label2, Label3, TabSheet1, TabSheet2;

    CellTable& ACG_DN_Slaves() { return grids[Grid_Slaves].table; }
    CellTable& ACG_ByteIN() { return grids[Grid_ByteIN].table; }
    CellTable& ACG_ByteOUT() { return grids[Grid_ByteOUT].table; }

    void Set_Lang() override;
    std::filesystem::path File() const override;
    void Show() override;
    void Reset() override;
    void Set_Bounds() override;
    void Load() override;
    void Save() override { Save_Offset_Slave_DN(); }
    // Stores the shown slave's bytes, then checks every slave.
    bool Controllo_dati() override;

    void Load_Slave_DN();
    // The offsets of the slaves read; what does not fit is noted in report.
    void Load_Offset_Slave_DN(LoadReport& report);
    void Select_First();
    // The user selected a row of the slave grid (1 = the first slave).
    void ACG_DN_SlavesClick(int row);
    void Update_Slave_DN();
    bool Save_Data_ByteIN_ByteOUT();
    bool Check_Data();
    void Reset_Array_Check();
    void Save_Offset_Slave_DN();
};

}  // namespace tvk
