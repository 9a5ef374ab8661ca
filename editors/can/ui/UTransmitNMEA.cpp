#include "editors/can/ui/UTransmitNMEA.h"

TFTransmitNMEA::TFTransmitNMEA() : tvk::StubForm("TFTransmitNMEA", 4200, 1150, 337) {}
