/*
 * Creates the Set_PDO_Access model that core() relies on when casting.
 */
#include "editors/can/ui/USet_PDO_Access.h"

TFSet_PDO_Access::TFSet_PDO_Access() : tvk::RuleEditorWindow("TFSet_PDO_Access", std::make_unique<tvk::Set_PDO_Access>()) {}
