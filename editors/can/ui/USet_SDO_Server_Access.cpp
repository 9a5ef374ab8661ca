#include "editors/can/ui/USet_SDO_Server_Access.h"

TFSet_SDO_Server_Access::TFSet_SDO_Server_Access() : tvk::StubForm("TFSet_SDO_Server_Access", 3000, 1150, 337) {}
