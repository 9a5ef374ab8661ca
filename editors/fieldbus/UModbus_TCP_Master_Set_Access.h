#pragma once
// The Modbus TCP master rules: each slave is named by its IP address, TCP port and Slave ID;
// saved in ModbusTCPM_SetAccess.xml.
#include "editors/fieldbus/ModbusMasterRules.h"

namespace tvk {

class Modbus_TCP_Master_Set_Access : public ModbusMasterEditor {
public:
    Modbus_TCP_Master_Set_Access();
    // The Copy Row and Paste Row buttons keep their captions in every language.
    void Set_Lang() override;
};

}  // namespace tvk
