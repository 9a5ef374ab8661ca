#include "editors/network/ui/UOPC_UA_Client_Access.h"

TFOPC_UA_Client_Access::TFOPC_UA_Client_Access() : tvk::StubForm("TFOPC_UA_Client_Access", 4300, 1150, 660) {}
