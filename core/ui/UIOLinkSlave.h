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

    // The grids and pages, built on first use.
    tvk::GridView* ACG_ProcessData_In() const { return grid(tvk::IOLinkSlaveEditor::PD_In); }
    tvk::GridView* ACG_ProcessData_Out() const { return grid(tvk::IOLinkSlaveEditor::PD_Out); }
    tvk::GridView* ACG_Variable() const { return grid(tvk::IOLinkSlaveEditor::Var); }
    QTabWidget* PageControl1() const { return pages(); }
    QTabWidget* PC_ProcessData() const;

protected:
    void Grids_Built() override;
};
