/*
 * Adds only a constructor; the grid behaviour comes from the base.
 */
#pragma once
#include "shell/ui/RuleEditorWindow.h"

class TFReceiveNMEA : public tvk::RuleEditorWindow {
    Q_OBJECT
public:
    TFReceiveNMEA();
};
