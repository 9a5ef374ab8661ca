#pragma once
// What the CAN receive and send frame windows share: the two frame formats, the grid columns they
// have in common, and the rule check (identifier by format, length, timing, positions). The image
// compiler reads a frame's format through CAN_Type_Is_11_Bit too, so a frame is always compiled in
// the format that its check accepted.
#include "shell/RowListEditor.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tvk {

inline constexpr const char* CAN_Type_11_Bit = "2.0A (11 bits)";
inline constexpr const char* CAN_Type_29_Bit = "2.0B (29 bits)";
inline constexpr int CAN_Frame_Rules = 512;
inline constexpr int Max_COBID_11_Bit = 2047;
inline constexpr int Max_COBID_29_Bit = 0x1FFFFFFF;
inline constexpr int Max_CAN_Time_Ms = 100000000;
inline constexpr std::uint32_t CAN_Timing_Color = 0xA8FFA8;   // RGB(168, 255, 168): the timing columns

// True when a Type text names the 2.0A format (11-bit identifier): the trimmed text is exactly
// "2.0A (11 bits)". Any other text, the 2.0B item, an empty or an unknown one, is a 29-bit frame.
bool CAN_Type_Is_11_Bit(const std::string& typeText);

// The fixed columns of a CAN frame grid.
enum CANFrameCol { CAN_Col_N = 0, CAN_Col_Enable = 1, CAN_Col_COBID = 2, CAN_Col_Type = 3, CAN_Col_Dim = 4 };

// A column between Dimension and Byte1, in the timing colour.
ListColumn Timing_Column(int width, CellKind kind, std::string attr, std::optional<std::string> def);

// One CAN frame window: its grid, file, client width, timing columns and the text indices of its
// check messages.
struct CANFrameWindow {
    const char* gridName;
    const char* root;
    const std::filesystem::path* file;
    int clientWidth;
    int deleteText;
    std::optional<std::string> typeDefault;   // Type of a file row without one
    std::vector<ListColumn> timing;
    int mnemonicWidth;
    int bound;                                // exchange-array positions 0 to bound - 1
    int prefix, cobid11, cobid29, dimension;  // "Error row " and the messages of the fixed fields
    int byte1, byteSuffix, byte2;             // position messages; Byte2 to Byte8 follow from byte2
};

class CANFrameEditor : public RowListEditor {
public:
    int MAX_Byte = 0;   // positions 0 to MAX_Byte - 1 of the exchange array are valid

    bool Controllo_dati() override;

    int First_Byte_Col() const { return firstByteCol_; }
    int Mnemonic_Col() const { return firstByteCol_ + 8; }

protected:
    explicit CANFrameEditor(const CANFrameWindow& w);

    void Set_Bounds() override;
    // The check of the timing columns of an enabled rule; shows its message and returns false.
    virtual bool Check_Timing(const CellTable& t, int row) = 0;
    // A time cell of an enabled rule: 0 to 100000000 ms, else the message of index msgIdx.
    bool check_time(const CellTable& t, int col, int row, int msgIdx) const;

private:
    bool rule_error(int row, const std::string& message) const;
    bool check_identifier(const CellTable& t, int row) const;
    bool check_positions(const CellTable& t, int row, int dim) const;

    int firstByteCol_;
    CANFrameWindow w_;
};

}  // namespace tvk
