#pragma once
// The window of the BACnet server objects.
#include "editors/fieldbus/UBACnetSlaveSetAccess.h"
#include "shell/ui/RuleEditorWindow.h"

class TFBACnetSlaveSetAccess : public tvk::RuleEditorWindow {
    Q_OBJECT
public:
    TFBACnetSlaveSetAccess();
    tvk::BACnetSlaveSetAccess& core() { return static_cast<tvk::BACnetSlaveSetAccess&>(editor()); }

protected:
    // An Eng. Unit cell opens the unit picker; the cell takes its text on OK.
    bool Cell_DblClick(int g, int col, int row) override;
};
