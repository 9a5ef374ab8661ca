#include "editors/can/ui/UReceiveNMEA.h"

TFReceiveNMEA::TFReceiveNMEA() : tvk::StubForm("TFReceiveNMEA", 4100, 1150, 337) {}
