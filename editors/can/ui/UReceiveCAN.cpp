/*
 * Hands a new ReceiveCAN_Editor to the window, which core() later casts back.
 */
#include "editors/can/ui/UReceiveCAN.h"

TFReceiveCAN::TFReceiveCAN() : tvk::RuleEditorWindow("TFReceiveCAN", std::make_unique<tvk::ReceiveCAN_Editor>()) {}
