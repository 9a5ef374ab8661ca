/*
 * Declares the EtherCAT slave window, which relies on RuleEditorWindow for its behaviour.
 */
#pragma once
#include "shell/ui/RuleEditorWindow.h"

class TFEtherCATSlave : public tvk::RuleEditorWindow {
    Q_OBJECT
public:
    TFEtherCATSlave();
};
