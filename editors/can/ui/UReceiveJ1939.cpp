/*
 * Hands a new ReceiveJ1939Editor, with its ownership, to the generic window.
 */
#include "editors/can/ui/UReceiveJ1939.h"

#include "editors/can/UReceiveJ1939.h"

TFReceiveJ1939::TFReceiveJ1939() : tvk::RuleEditorWindow("TFReceiveJ1939", std::make_unique<tvk::ReceiveJ1939Editor>()) {}
