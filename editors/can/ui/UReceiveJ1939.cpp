#include "editors/can/ui/UReceiveJ1939.h"

TFReceiveJ1939::TFReceiveJ1939() : tvk::StubForm("TFReceiveJ1939", 3700, 1150, 337) {}
