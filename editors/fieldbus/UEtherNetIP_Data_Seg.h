#pragma once
// The data segment editor: one row per member of a target configuration, with its name, size,
// type, default and limits, an editable value (a list of named values where the parameter has an
// enumeration) and a range check on OK. It works on a copy that its caller hands in and takes back.
#include "editors/fieldbus/TargetConfig.h"
#include "shell/grid/CellTable.h"
#include "editors/fieldbus/DialogTexts.h"

#include <string>
#include <vector>

namespace tvk {

class DataSegEditor {
public:
    DataSegEditor();

    enum Column { C_Param, C_Name, C_Bytes, C_Type, C_Value, C_Default, C_Min, C_Max, C_Value_Int, Column_Count };
    static constexpr std::uint32_t Value_Color = 0xE0FAFE;

    TTargetConfig TC;  // the copy being edited
    CellTable ASG_DataSeg;
    DialogTexts texts;
    static constexpr int Client_Width = 800;
    static constexpr int Client_Height = 337;

    void Set_Lang();
    void Init_Table();
    // Fills the table from TC. sep: the decimal separator the reals are shown with (0: the system's).
    void Show(char sep = 0);
    // Pass 1 checks every value (the first failure in an error box, false); pass 2 stores them.
    bool Check_Value(char sep = 0);
    // The items of the value cell of row r (nullptr: a plain text cell).
    const std::vector<std::string>* Value_Items(int r) const;
    // The user picked an item in the value cell of row r.
    void Combo_Change(int r, const std::string& picked);
};

}  // namespace tvk
