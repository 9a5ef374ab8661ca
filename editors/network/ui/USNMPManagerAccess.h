/*
 * Declares a rule editor window that adds only its own constructor.
 */
#pragma once
#include "shell/ui/RuleEditorWindow.h"

class TFSNMPManagerAccess : public tvk::RuleEditorWindow {
    Q_OBJECT
public:
    TFSNMPManagerAccess();
};
