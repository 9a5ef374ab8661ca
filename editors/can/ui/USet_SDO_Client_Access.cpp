#include "editors/can/ui/USet_SDO_Client_Access.h"

TFSet_SDO_Client_Access::TFSet_SDO_Client_Access() : tvk::StubForm("TFSet_SDO_Client_Access", 2900, 1150, 337) {}
