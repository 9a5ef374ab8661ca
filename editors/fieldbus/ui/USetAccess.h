/*
 * Wraps a SetAccess editor in a rule window and exposes its read and write grids.
 */
#pragma once
// The window of the Modbus serial master rules.
#include "editors/fieldbus/USetAccess.h"
#include "shell/ui/RuleEditorWindow.h"

class TFSetAccess : public tvk::RuleEditorWindow {
    Q_OBJECT
public:
    TFSetAccess();
    // The cast holds because the constructor creates this type.
    tvk::SetAccess& core() { return static_cast<tvk::SetAccess&>(editor()); }
    tvk::GridView* ACG_Modbus_Read() const { return grid(tvk::SetAccess::Read); }
    tvk::GridView* ACG_Modbus_Write() const { return grid(tvk::SetAccess::Write); }
};
