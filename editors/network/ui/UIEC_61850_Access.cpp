#include "editors/network/ui/UIEC_61850_Access.h"

TFIEC_61850_Access::TFIEC_61850_Access() : tvk::StubForm("TFIEC_61850_Access", 3400, 1200, 550) {}
