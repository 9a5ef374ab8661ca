/*
 * Creates the Set_SDO_Client_Access model that core() relies on when casting.
 */
#include "editors/can/ui/USet_SDO_Client_Access.h"

TFSet_SDO_Client_Access::TFSet_SDO_Client_Access() : tvk::RuleEditorWindow("TFSet_SDO_Client_Access", std::make_unique<tvk::Set_SDO_Client_Access>()) {}
