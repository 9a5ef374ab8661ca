#pragma once
// The CAN receive frames window: up to 512 frames the device receives, each with its identifier,
// format, length, data time-out and the places of its data bytes in the receive exchange array.
// Stored in CAN_Rec_Frames.xml.
#include "editors/can/UCANFrames.h"

namespace tvk {

inline constexpr int Receive_CAN_Bound = 2000;   // positions 0 to 1999

enum ReceiveCANCol { RecCAN_Col_TimeOut = 5, RecCAN_Col_Byte1 = 6, RecCAN_Col_Mnemonic = 14 };

class ReceiveCAN_Editor : public CANFrameEditor {
public:
    ReceiveCAN_Editor();

    std::vector<std::string>& Hint_ReceiveCAN() { return grids[0].hints; }
    bool& Do_Copy() { return grids[0].Do_Copy; }

    void Set_Lang() override;

protected:
    bool Check_Timing(const CellTable& t, int row) override;
};

}  // namespace tvk
