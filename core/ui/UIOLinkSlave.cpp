/*
 * Opens the shared rule editor window over a new IOLinkSlaveEditor and, once the grids are built,
 * names its outer and process data tab widgets.
 */
#include "core/ui/UIOLinkSlave.h"

#include <QTabWidget>

using tvk::IOLinkSlaveEditor;

TFIOLinkSlave::TFIOLinkSlave()
    : tvk::RuleEditorWindow("TFIOLinkSlave", std::make_unique<IOLinkSlaveEditor>()) {}

QTabWidget* TFIOLinkSlave::PC_ProcessData() const { return qobject_cast<QTabWidget*>(pages()->widget(0)); }

void TFIOLinkSlave::Grids_Built() {
    PageControl1()->setObjectName("PageControl1");
    PC_ProcessData()->setObjectName("PC_ProcessData");
}
