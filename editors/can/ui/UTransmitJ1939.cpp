/*
 * Builds the window by giving the shared base ownership of a new editor.
 */
#include "editors/can/ui/UTransmitJ1939.h"

#include "editors/can/UTransmitJ1939.h"

TFTransmitJ1939::TFTransmitJ1939() : tvk::RuleEditorWindow("TFTransmitJ1939", std::make_unique<tvk::TransmitJ1939Editor>()) {}
