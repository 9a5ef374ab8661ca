#include "editors/can/ui/UDefOffset.h"

TFDefOffset::TFDefOffset() : tvk::StubForm("TFDefOffset", 3200, 1150, 337) {}
