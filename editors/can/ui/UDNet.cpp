#include "editors/can/ui/UDNet.h"

TFDNet::TFDNet() : tvk::StubForm("TFDNet", 3100, 1150, 337) {}
