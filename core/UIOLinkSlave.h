#pragma once
// The IO-Link slave editor: the process data input and output items, packed bit after bit from
// the start of the read and write exchange areas, and the IO-Link variables with their access,
// length and positions. Kept in IOLink_Slave.xml, which the image compiler and the IODD
// generator read too.
#include "shell/RuleEditor.h"

#include <optional>
#include <string>

namespace tvk {

class IOLinkSlaveEditor : public RuleEditor {
public:
    // The grids, in the order of their tab sheets.
    enum GridIndex { PD_In = 0, PD_Out = 1, Var = 2 };

    // Columns of the two process data grids.
    enum PdCol {
        PD_Enable = 1, PD_Name, PD_Length, PD_Gradient, PD_Offset, PD_UnitCode, PD_Position, PD_StartBit,
        PD_Description, PD_Mnemonic, PD_Columns
    };
    // Columns of the variables grid.
    enum VarCol {
        V_Enable = 1, V_Index, V_Name, V_Access, V_Length, V_Gradient, V_Offset, V_UnitCode, V_DefaultValue,
        V_PositionRead, V_StartBitRead, V_PositionWrite, V_StartBitWrite, V_Description, V_Mnemonic, V_Columns
    };

    static constexpr int Rule_Rows = 512;

    int Max_Byte_Read = 1400;
    int Max_Byte_Write = 1400;

    IOLinkSlaveEditor();

    CellTable& ACG_ProcessData_In() { return grids[PD_In].table; }
    CellTable& ACG_ProcessData_Out() { return grids[PD_Out].table; }
    CellTable& ACG_Variable() { return grids[Var].table; }

    void Set_Lang() override;
    bool Controllo_dati() override;
    std::filesystem::path File() const override;
    const FileLayout* Layout() const override;
    void Load() override;
    void Set_Bounds() override;

    // A Length edit recompiles its grid's positions and fills the row's empty Gradient, Offset
    // and Unit Code; an Enable toggle recompiles.
    void Cell_Edited(int g, int col, int row) override;
    void After_Delete(int g) override;

    void Compile_Input_Pos_Bit();
    void Compile_Output_Pos_Bit();

    // The check of the values an IODD file takes from the grids: Controllo_dati without the
    // positions and start bits of the variables. Shows the first bad row's message.
    bool Check_IODD_Values() const;

    // access when it is exactly one of the three access texts, else "".
    static std::string Get_Var_Access(const std::string& access);

private:
    struct PdTexts;
    // The exchange area bounds of the variables' positions, or none where they are not checked.
    struct Var_Positions {
        int inBytes, outBytes;
    };
    bool check_pd_lists(char sep, int& inBits, int& outBits) const;
    bool check_pd_list(const CellTable& t, const PdTexts& m, char sep, int& bits) const;
    bool check_var_row(int r, char sep, const std::optional<Var_Positions>& positions) const;
    bool check_variables(char sep, const std::optional<Var_Positions>& positions) const;
};

// Compiles the Position and Start Bit cells of a process data grid: every enabled row with a
// Length gets the running bit count as byte and bit; the walk covers all rows.
void Compile_Pos_Bit(CellTable& grid);

}  // namespace tvk
