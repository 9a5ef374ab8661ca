/*
 * Hands a newly made editor to the shared rule window, which then owns it.
 */
#include "editors/can/ui/UTransmitNMEA.h"

#include "editors/can/UTransmitNMEA.h"

TFTransmitNMEA::TFTransmitNMEA() : tvk::RuleEditorWindow("TFTransmitNMEA", std::make_unique<tvk::TransmitNMEAEditor>()) {}
