/*
 * Constructs the rule window with a new S7 protocol editor.
 */
#include "editors/fieldbus/ui/US7_Protocol_Set_Access.h"

TFS7_Protocol_Set_Access::TFS7_Protocol_Set_Access()
    : tvk::RuleEditorWindow("TFS7_Protocol_Set_Access", std::make_unique<tvk::S7_Protocol_Set_Access>()) {}
