/*
 * Declares a rule editor window that adds only its own constructor.
 */
#pragma once
#include "shell/ui/RuleEditorWindow.h"

class TFSNMP_Trap_Access : public tvk::RuleEditorWindow {
    Q_OBJECT
public:
    TFSNMP_Trap_Access();
};
