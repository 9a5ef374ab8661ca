/*
 * Derives a rule window that differs from its base only in its constructor.
 */
#pragma once
#include "shell/ui/RuleEditorWindow.h"

class TFTransmitNMEA : public tvk::RuleEditorWindow {
    Q_OBJECT
public:
    TFTransmitNMEA();
};
