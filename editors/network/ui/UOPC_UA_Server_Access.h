#pragma once
// The editor of the variables of the device's own OPC UA server.
#include "editors/network/UOPC_UA_Server_Access.h"
#include "shell/ui/RuleEditorWindow.h"

class TFOPC_UA_Server_Access : public tvk::RuleEditorWindow {
    Q_OBJECT
public:
    TFOPC_UA_Server_Access();
    tvk::OPC_UA_Server_Access& core() { return static_cast<tvk::OPC_UA_Server_Access&>(editor()); }
};
