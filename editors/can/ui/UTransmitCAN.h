#pragma once
#include "editors/can/UTransmitCAN.h"
#include "shell/ui/RuleEditorWindow.h"

// The window of the CAN send frames.
class TFTransmitCAN : public tvk::RuleEditorWindow {
    Q_OBJECT
public:
    TFTransmitCAN();
    tvk::TransmitCAN_Editor& core() { return static_cast<tvk::TransmitCAN_Editor&>(editor()); }
    tvk::GridView* ACG_CAN_Transmit() const { return grid(0); }
};
