#pragma once
// The Modbus serial master rules: the slaves are named by their Slave ID alone; saved in
// ModbusM_SetAccess.xml.
#include "editors/fieldbus/ModbusMasterRules.h"

namespace tvk {

class SetAccess : public ModbusMasterEditor {
public:
    SetAccess();
};

}  // namespace tvk
