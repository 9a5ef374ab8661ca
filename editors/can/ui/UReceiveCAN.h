#pragma once
#include "editors/can/UReceiveCAN.h"
#include "shell/ui/RuleEditorWindow.h"

// The window of the CAN receive frames.
class TFReceiveCAN : public tvk::RuleEditorWindow {
    Q_OBJECT
public:
    TFReceiveCAN();
    tvk::ReceiveCAN_Editor& core() { return static_cast<tvk::ReceiveCAN_Editor&>(editor()); }
    tvk::GridView* ACG_CAN_Receive() const { return grid(0); }
};
