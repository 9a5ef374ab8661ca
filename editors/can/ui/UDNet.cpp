/*
 * Hands a new DNetEditor, with its ownership, to the generic window.
 */
#include "editors/can/ui/UDNet.h"

#include "editors/can/UDNet.h"

TFDNet::TFDNet() : tvk::RuleEditorWindow("TFDNet", std::make_unique<tvk::DNetEditor>()) {}
