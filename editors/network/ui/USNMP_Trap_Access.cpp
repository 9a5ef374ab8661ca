#include "editors/network/ui/USNMP_Trap_Access.h"

TFSNMP_Trap_Access::TFSNMP_Trap_Access() : tvk::StubForm("TFSNMP_Trap_Access", 5200, 1256, 337) {}
