#include "editors/can/ui/UTransmitJ1939.h"

TFTransmitJ1939::TFTransmitJ1939() : tvk::StubForm("TFTransmitJ1939", 3800, 1150, 337) {}
