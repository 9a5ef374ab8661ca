#include "editors/network/ui/UOPC_UA_Add_Server.h"

TFOPC_UA_Add_Server::TFOPC_UA_Add_Server() : tvk::StubForm("TFOPC_UA_Add_Server", 4500, 407, 308) {}
