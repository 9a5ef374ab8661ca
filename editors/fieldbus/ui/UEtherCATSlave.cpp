/*
 * Builds the EtherCAT slave window by handing its editor to RuleEditorWindow.
 */
#include "editors/fieldbus/ui/UEtherCATSlave.h"

#include "editors/fieldbus/UEtherCATSlave.h"

TFEtherCATSlave::TFEtherCATSlave()
    : tvk::RuleEditorWindow("TFEtherCATSlave", std::make_unique<tvk::EtherCATSlaveEditor>()) {}
