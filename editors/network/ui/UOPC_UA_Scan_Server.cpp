#include "editors/network/ui/UOPC_UA_Scan_Server.h"

TFOPC_UA_Scan_Server::TFOPC_UA_Scan_Server() : tvk::StubForm("TFOPC_UA_Scan_Server", 4600, 1035, 337) {}
