/*
 * Ties the general rule editor window to its own core type and gives typed access to it.
 */
#pragma once
// The window of the IEC 61850 server variables.
#include "editors/network/UIEC61850_Variables.h"
#include "shell/ui/RuleEditorWindow.h"

class TFIEC61850_Variables : public tvk::RuleEditorWindow {
    Q_OBJECT
public:
    TFIEC61850_Variables();
    // The cast holds because the constructor hands the base an IEC61850_Variables.
    tvk::IEC61850_Variables& core() { return static_cast<tvk::IEC61850_Variables&>(editor()); }
    tvk::GridView* ACG() const { return grid(0); }
};
