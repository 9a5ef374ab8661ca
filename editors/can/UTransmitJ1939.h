#pragma once
// The J1939 send frames editor: up to 512 frames the device sends (512 data bytes for all
// rules), saved in J1939_Send_Frames.xml. Rows of the older file form, with one send-type
// attribute "T_Type" in place of the three event flags, are read and saved in the new form.
#include "editors/can/FrameSendRules.h"
#include "shell/RowListEditor.h"

namespace tvk {

class TransmitJ1939Editor : public RowListEditor {
public:
    TransmitJ1939Editor();

    int NUM_BYTE_OUT = 512;

    void Set_Bounds() override { NUM_BYTE_OUT = 512; }
    bool Controllo_dati() override { return Controllo_Dati(); }
    bool Controllo_Dati();

protected:
    void Loaded(pugi::xml_node root) override;
};

}  // namespace tvk
