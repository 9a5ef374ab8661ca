/*
 * Adds only a constructor; the grid behaviour comes from the base.
 */
#pragma once
#include "shell/ui/RuleEditorWindow.h"

class TFReceiveJ1939 : public tvk::RuleEditorWindow {
    Q_OBJECT
public:
    TFReceiveJ1939();
};
