/*
 * Builds the window by passing a newly made editor to the shared base.
 */
#include "editors/can/ui/UTransmitCAN.h"

TFTransmitCAN::TFTransmitCAN() : tvk::RuleEditorWindow("TFTransmitCAN", std::make_unique<tvk::TransmitCAN_Editor>()) {}
