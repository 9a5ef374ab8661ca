#pragma once
// What the CAN receive and send frame windows share: the two frame formats, the grid columns they
// have in common, the rule check (identifier by format, length, positions) and the file handling.
// The image compiler reads a frame's format through CAN_Type_Is_11_Bit too, so a frame is always
// compiled in the format that its check accepted.
#include "shell/ProjectFile.h"
#include "shell/RuleEditor.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tvk {

inline constexpr const char* CAN_Type_11_Bit = "2.0A (11 bits)";
inline constexpr const char* CAN_Type_29_Bit = "2.0B (29 bits)";
inline constexpr int CAN_Frame_Rules = 512;
inline constexpr int Max_COBID_11_Bit = 2047;
inline constexpr int Max_COBID_29_Bit = 0x1FFFFFFF;
inline constexpr int Max_CAN_Time_Ms = 100000000;
inline constexpr const char* CAN_File_Version = "SW_VERSION = 1.000";
inline constexpr std::uint32_t CAN_Timing_Color = 0xA8FFA8;   // RGB(168, 255, 168): the timing columns

// True when a Type text names the 2.0A format (11-bit identifier): the trimmed text is exactly
// "2.0A (11 bits)". Any other text, the 2.0B item, an empty or an unknown one, is a 29-bit frame.
bool CAN_Type_Is_11_Bit(const std::string& typeText);

// The fixed columns of a CAN frame grid.
enum CANFrameCol { CAN_Col_N = 0, CAN_Col_Enable = 1, CAN_Col_COBID = 2, CAN_Col_Type = 3, CAN_Col_Dim = 4 };

// A column of the grid with its colour (0: the window's colour).
struct CANColumn {
    ColumnSpec spec;
    std::uint32_t color = 0;
};

// The text indices of a window's check messages.
struct CANFrameMessages {
    int prefix;      // "Error row "
    int cobid11;     // identifier of a 2.0A frame
    int cobid29;     // identifier of any other frame
    int dimension;
    int byte1;       // "!! Byte1 must be between 0 and "
    int byteSuffix;  // " or None"
    int byte2;       // Byte2 to Byte8 follow from here
};

// The grid, check and file handling of a CAN frame window. The window's own class gives the
// timing columns between Dimension and Byte1, their check, the attribute bindings and texts.
class CANFrameEditor : public RuleEditor {
public:
    int MAX_Byte = 0;   // positions 0 to MAX_Byte - 1 of the exchange array are valid

    bool Controllo_dati() override;
    void Load() override;
    void Save() override;

    int First_Byte_Col() const { return firstByteCol_; }
    int Mnemonic_Col() const { return firstByteCol_ + 8; }

protected:
    // timing: the window's columns after Dimension; bound: the exchange-array size.
    CANFrameEditor(const char* gridName, const char* rootName, const std::vector<CANColumn>& timing,
                   int mnemonicWidth, int bound, CANFrameMessages messages, int deleteIdx);

    void Set_Bounds() override;
    // The check of the timing columns of an enabled rule; shows its message and returns false.
    virtual bool Check_Timing(const CellTable& t, int row) = 0;
    // The file's attributes, columns 1 to the mnemonic.
    virtual std::vector<AttrBinding> Bindings() const = 0;
    // After the rows are read: defaults that depend on other cells of the row.
    virtual void After_Load(pugi::xml_node root) {}

    CellTable& table() { return grids[0].table; }
    const CellTable& table() const { return grids[0].table; }
    // "prefix + row + message" in an error box; false.
    bool rule_error(int row, const std::string& message) const;
    // A time cell of an enabled rule: 0 to 100000000 ms, else the message of index msgIdx.
    bool check_time(const CellTable& t, int col, int row, int msgIdx) const;
    // Bindings of the five leading columns with the given Type default, and of the data bytes.
    static std::vector<AttrBinding> Leading_Bindings(std::optional<std::string> typeDefault);
    std::vector<AttrBinding> Byte_Bindings() const;

private:
    bool check_identifier(const CellTable& t, int row) const;
    bool check_positions(const CellTable& t, int row, int dim) const;

    int firstByteCol_;
    int bound_;
    CANFrameMessages msgs_;
    std::string root_;
};

}  // namespace tvk
