#pragma once
// The objects the device serves as a BACnet server: "BACnet in Read" (values offered for reading,
// taken from the input exchange array) and "BACnet in Write" (values written by BACnet clients
// into the output exchange array), kept in BACnet_Slave.xml, which the EDE generator reads too.
#include "shell/RuleEditor.h"

#include <string>
#include <vector>

namespace tvk {

// Columns of both tables.
enum BACnet_Slave_Column {
    BS_Col_N = 0,
    BS_Col_Data_Type = 1,
    BS_Col_Eng_Unit = 2,
    BS_Col_Position = 3,
    BS_Col_Bit = 4,
    BS_Col_Length = 5,
    BS_Col_Swap = 6,
    BS_Col_Mnemonic = 7,
};

// What a data type asks of its row in one table: a start bit (binary types) or a Length range,
// the message of a Length outside it, and what choosing the type puts into Length.
struct BACnet_Type_Rule {
    const char* type;           // compared exactly
    bool binary = false;        // needs a start bit, ignores Length
    int minLength = 0;
    int maxLength = 0;
    int message = -1;           // Lang_Texts index of the Length (or bit) message
    const char* lengthDefault = nullptr;
};

// The rules of the read table (read = true) or the write table; nullptr for a type without one.
const BACnet_Type_Rule* BACnet_Slave_Rule(bool read, const std::string& type);
// The data types offered in column 1 of the read (13) or write (10) table.
const std::vector<std::string>& BACnet_Slave_Types(bool read);

class BACnetSlaveSetAccess : public RuleEditor {
public:
    enum { Read = 0, Write = 1 };
    static constexpr int Max_Objects = 2000;
    static constexpr int Max_Objects_Long_Names = 1000;

    BACnetSlaveSetAccess();

    bool Desc_Lenght = false;    // BACnet_Desc_Chars_Limit is "1": long names, 1000 objects
    int NByte_IN = 1500;
    int NByte_OUT = 1500;

    CellTable& ACG_BACnet_in_Read() { return grids[Read].table; }
    CellTable& ACG_BACnet_in_Write() { return grids[Write].table; }
    bool& Do_Copy_Read() { return grids[Read].Do_Copy; }
    bool& Do_Copy_Write() { return grids[Write].Do_Copy; }

    void Set_Lang() override;
    bool Controllo_dati() override;
    std::filesystem::path File() const override;
    const FileLayout* Layout() const override { return &layout_; }
    void Show() override;
    void Reset() override;
    void Set_Bounds() override;
    // Choosing a data type in the write table puts its Length default into Length.
    void Cell_Edited(int g, int col, int row) override;
    // An Eng. Unit cell of an object row: the window opens the unit picker for it.
    static bool Is_Eng_Unit_Cell(int col, int row) { return col == BS_Col_Eng_Unit && row >= 1; }

private:
    FileLayout layout_;
    // Checks the rows of one table up to its first blank Data Type; counts them into total.
    bool check_table(int g, int& total) const;
    bool check_row(int g, int row) const;
};

}  // namespace tvk
