#pragma once
// The CAN send frames window: up to 512 frames the device sends, each with its identifier,
// format, length, when it is sent (on change, on command, on a timer with its period) and the
// places in the send exchange array that fill its data bytes. Stored in CAN_Send_Frames.xml.
#include "editors/can/UCANFrames.h"

namespace tvk {

inline constexpr int Transmit_CAN_Bound = 2700;   // positions 0 to 2699
// The window-wide values the reader gives a rule that lacks them: format 0 is 2.0A; send type 0
// sends on change and not on the timer.
inline constexpr int Default_CAN_Type = 0;
inline constexpr int Default_Send_Type = 0;

enum TransmitCANCol {
    SendCAN_Col_OnChange = 5,
    SendCAN_Col_OnCMD = 6,
    SendCAN_Col_OnTimer = 7,
    SendCAN_Col_Time = 8,
    SendCAN_Col_Byte1 = 9,
    SendCAN_Col_Mnemonic = 17
};

class TransmitCAN_Editor : public CANFrameEditor {
public:
    TransmitCAN_Editor();

    int Hard_Type = 0;                    // 1: the format comes from each rule's Type cell and the Time check applies
    int CAN_Type = Default_CAN_Type;      // the reader's format for a rule without one
    int Send_Type = Default_Send_Type;    // the reader's send switches for a rule without them
    int Send_Time = 0;                    // the reader's period for a timed rule without one

    std::vector<std::string>& Hint_TransmitCAN() { return grids[0].hints; }
    bool& Do_Copy() { return grids[0].Do_Copy; }

    void Set_Lang() override;

protected:
    void Set_Bounds() override;
    bool Check_Timing(const CellTable& t, int row) override;
    void Loaded(pugi::xml_node root) override;

private:
    void Set_Hints();
};

}  // namespace tvk
