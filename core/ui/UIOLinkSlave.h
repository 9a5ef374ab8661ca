#pragma once
// The IO-Link slave editor window: the process data pages (input and output) and the variables
// page over tvk::IOLinkSlaveEditor.
#include "core/UIOLinkSlave.h"
#include "shell/ui/RuleEditorWindow.h"

class QTabWidget;

class TFIOLinkSlave : public tvk::RuleEditorWindow {
    Q_OBJECT
public:
    TFIOLinkSlave();

    tvk::IOLinkSlaveEditor& core() { return static_cast<tvk::IOLinkSlaveEditor&>(editor()); }

    tvk::GridView* ACG_ProcessData_In = nullptr;
    tvk::GridView* ACG_ProcessData_Out = nullptr;
    tvk::GridView* ACG_Variable = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QTabWidget* PC_ProcessData = nullptr;
};
