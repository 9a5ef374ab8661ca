#pragma once
// The NMEA 2000 send frames editor: up to 62 messages the device sends (512 data bytes for all
// rules), saved in NMEA_Send_Frames.xml.
#include "editors/can/FrameSendRules.h"
#include "shell/RowListEditor.h"

namespace tvk {

class TransmitNMEAEditor : public RowListEditor {
public:
    TransmitNMEAEditor();

    int NUM_BYTE_OUT = 512;

    void Set_Bounds() override { NUM_BYTE_OUT = 512; }
    bool Controllo_dati() override { return Controllo_Dati(); }
    bool Controllo_Dati();
};

}  // namespace tvk
