/*
 * Passes a new SNMPManagerEditor to the base window, which takes ownership.
 */
#include "editors/network/ui/USNMPManagerAccess.h"

#include "editors/network/USNMPManagerAccess.h"

TFSNMPManagerAccess::TFSNMPManagerAccess()
    : tvk::RuleEditorWindow("TFSNMPManagerAccess", std::make_unique<tvk::SNMPManagerEditor>()) {}
