#include "editors/network/ui/UOPC_UA_Server_Access.h"

TFOPC_UA_Server_Access::TFOPC_UA_Server_Access() : tvk::StubForm("TFOPC_UA_Server_Access", 4700, 1200, 337) {}
