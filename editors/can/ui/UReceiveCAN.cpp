#include "editors/can/ui/UReceiveCAN.h"

TFReceiveCAN::TFReceiveCAN() : tvk::StubForm("TFReceiveCAN", 2600, 1150, 337) {}
