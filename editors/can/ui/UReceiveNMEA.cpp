/*
 * Hands a new ReceiveNMEAEditor, with its ownership, to the generic window.
 */
#include "editors/can/ui/UReceiveNMEA.h"

#include "editors/can/UReceiveNMEA.h"

TFReceiveNMEA::TFReceiveNMEA() : tvk::RuleEditorWindow("TFReceiveNMEA", std::make_unique<tvk::ReceiveNMEAEditor>()) {}
