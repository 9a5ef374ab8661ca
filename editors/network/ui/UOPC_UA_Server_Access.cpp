/*
 * Hands its base a new OPC_UA_Server_Access, the type core() casts to.
 */
#include "editors/network/ui/UOPC_UA_Server_Access.h"

TFOPC_UA_Server_Access::TFOPC_UA_Server_Access()
    : RuleEditorWindow("TFOPC_UA_Server_Access", std::make_unique<tvk::OPC_UA_Server_Access>()) {}
