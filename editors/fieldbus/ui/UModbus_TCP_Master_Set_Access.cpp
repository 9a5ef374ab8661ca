/*
 * Constructs the rule window with a new Modbus TCP master editor.
 */
#include "editors/fieldbus/ui/UModbus_TCP_Master_Set_Access.h"

TFModbus_TCP_Master_Set_Access::TFModbus_TCP_Master_Set_Access()
    : tvk::RuleEditorWindow("TFModbus_TCP_Master_Set_Access", std::make_unique<tvk::Modbus_TCP_Master_Set_Access>()) {}
