#pragma once
// The window of the CANopen SDO client editor.
#include "editors/can/USet_SDO_Client_Access.h"
#include "shell/ui/RuleEditorWindow.h"

class TFSet_SDO_Client_Access : public tvk::RuleEditorWindow {
    Q_OBJECT
public:
    TFSet_SDO_Client_Access();
    tvk::Set_SDO_Client_Access& core() { return static_cast<tvk::Set_SDO_Client_Access&>(editor()); }
};
