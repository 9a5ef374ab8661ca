#include "editors/network/ui/UIEC61850_Variables.h"

TFIEC61850_Variables::TFIEC61850_Variables() : tvk::StubForm("TFIEC61850_Variables", 3500, 1155, 337) {}
