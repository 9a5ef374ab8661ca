#include "core/ui/UIOLinkSlave.h"

#include <QTabWidget>

using tvk::IOLinkSlaveEditor;

TFIOLinkSlave::TFIOLinkSlave()
    : tvk::RuleEditorWindow("TFIOLinkSlave", std::make_unique<IOLinkSlaveEditor>()) {
    ACG_ProcessData_In = grid(IOLinkSlaveEditor::PD_In);
    ACG_ProcessData_Out = grid(IOLinkSlaveEditor::PD_Out);
    ACG_Variable = grid(IOLinkSlaveEditor::Var);
    PageControl1 = pages();
    PageControl1->setObjectName("PageControl1");
    PC_ProcessData = qobject_cast<QTabWidget*>(PageControl1->widget(0));
    PC_ProcessData->setObjectName("PC_ProcessData");
}
