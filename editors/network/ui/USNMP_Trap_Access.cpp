/*
 * Passes a new SNMPTrapEditor to the base window, which takes ownership.
 */
#include "editors/network/ui/USNMP_Trap_Access.h"

#include "editors/network/USNMP_Trap_Access.h"

TFSNMP_Trap_Access::TFSNMP_Trap_Access()
    : tvk::RuleEditorWindow("TFSNMP_Trap_Access", std::make_unique<tvk::SNMPTrapEditor>()) {}
