#pragma once
// The NMEA 2000 receive frames editor: up to 62 rules that capture bytes of NMEA 2000
// messages into the exchange array (512 bytes for all rules), saved in NMEA_Rec_Frames.xml.
#include "editors/can/FrameCaptureRules.h"
#include "shell/RowListEditor.h"

namespace tvk {

class ReceiveNMEAEditor : public RowListEditor {
public:
    ReceiveNMEAEditor();

    int NUM_BYTE_IN = 512;

    void Set_Bounds() override { NUM_BYTE_IN = 512; }
    bool Controllo_dati() override { return Controllo_Dati(); }
    bool Controllo_Dati();
};

}  // namespace tvk
