#pragma once
// The window of the CANopen SDO server editor.
#include "editors/can/USet_SDO_Server_Access.h"
#include "shell/ui/RuleEditorWindow.h"

class TFSet_SDO_Server_Access : public tvk::RuleEditorWindow {
    Q_OBJECT
public:
    TFSet_SDO_Server_Access();
    tvk::Set_SDO_Server_Access& core() { return static_cast<tvk::Set_SDO_Server_Access&>(editor()); }
};
