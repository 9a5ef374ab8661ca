#include "editors/can/ui/UTransmitCAN.h"

TFTransmitCAN::TFTransmitCAN() : tvk::StubForm("TFTransmitCAN", 2700, 1150, 337) {}
