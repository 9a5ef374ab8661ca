/*
 * Adds only its own constructor to the generic rule window.
 */
#pragma once
#include "shell/ui/RuleEditorWindow.h"

class TFDNet : public tvk::RuleEditorWindow {
    Q_OBJECT
public:
    TFDNet();
};
