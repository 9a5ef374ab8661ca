/*
 * Wraps a Modbus TCP master editor in a rule window and gives typed access to it and its two
 * grids.
 */
#pragma once
// The window of the Modbus TCP master rules.
#include "editors/fieldbus/UModbus_TCP_Master_Set_Access.h"
#include "shell/ui/RuleEditorWindow.h"

class TFModbus_TCP_Master_Set_Access : public tvk::RuleEditorWindow {
    Q_OBJECT
public:
    TFModbus_TCP_Master_Set_Access();
    // The cast holds because the constructor hands over exactly this editor type.
    tvk::Modbus_TCP_Master_Set_Access& core() { return static_cast<tvk::Modbus_TCP_Master_Set_Access&>(editor()); }
    tvk::GridView* ACG_Modbus_Read() const { return grid(tvk::Modbus_TCP_Master_Set_Access::Read); }
    tvk::GridView* ACG_Modbus_Write() const { return grid(tvk::Modbus_TCP_Master_Set_Access::Write); }
};
