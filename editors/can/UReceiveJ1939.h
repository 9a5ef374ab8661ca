#pragma once
// The J1939 receive frames editor: up to 512 rules that capture bytes of J1939 parameter
// groups into the exchange array (1440 bytes for all rules), saved in J1939_Rec_Frames.xml.
#include "editors/can/FrameCaptureRules.h"
#include "shell/RowListEditor.h"

namespace tvk {

class ReceiveJ1939Editor : public RowListEditor {
public:
    ReceiveJ1939Editor();

    int NUM_BYTE_IN = 1440;

    void Set_Bounds() override { NUM_BYTE_IN = 1440; }
    bool Controllo_dati() override { return Controllo_Dati(); }
    bool Controllo_Dati();
};

}  // namespace tvk
