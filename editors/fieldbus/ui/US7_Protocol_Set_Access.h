/*
 * Wraps an S7 protocol editor in a rule window and gives typed access to it and its two grids.
 */
#pragma once
// The window of the S7 communication rules.
#include "editors/fieldbus/US7_Protocol_Set_Access.h"
#include "shell/ui/RuleEditorWindow.h"

class TFS7_Protocol_Set_Access : public tvk::RuleEditorWindow {
    Q_OBJECT
public:
    TFS7_Protocol_Set_Access();
    // The cast holds because the constructor creates this editor type.
    tvk::S7_Protocol_Set_Access& core() { return static_cast<tvk::S7_Protocol_Set_Access&>(editor()); }
    tvk::GridView* ACG_S7_Read() const { return grid(tvk::S7_Protocol_Set_Access::Read); }
    tvk::GridView* ACG_S7_Write() const { return grid(tvk::S7_Protocol_Set_Access::Write); }
};
