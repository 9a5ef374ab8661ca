/*
 * Adds just a constructor to the shared rule window and inherits the rest.
 */
#pragma once
#include "shell/ui/RuleEditorWindow.h"

class TFTransmitJ1939 : public tvk::RuleEditorWindow {
    Q_OBJECT
public:
    TFTransmitJ1939();
};
