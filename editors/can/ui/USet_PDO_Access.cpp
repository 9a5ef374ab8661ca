#include "editors/can/ui/USet_PDO_Access.h"

TFSet_PDO_Access::TFSet_PDO_Access() : tvk::StubForm("TFSet_PDO_Access", 2800, 1150, 337) {}
