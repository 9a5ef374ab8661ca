#pragma once
// The window of the CANopen PDO editor.
#include "editors/can/USet_PDO_Access.h"
#include "shell/ui/RuleEditorWindow.h"

class TFSet_PDO_Access : public tvk::RuleEditorWindow {
    Q_OBJECT
public:
    TFSet_PDO_Access();
    tvk::Set_PDO_Access& core() { return static_cast<tvk::Set_PDO_Access&>(editor()); }
};
