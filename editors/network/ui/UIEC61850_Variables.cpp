/*
 * Builds a rule editor window around a new IEC61850_Variables core.
 */
#include "editors/network/ui/UIEC61850_Variables.h"

TFIEC61850_Variables::TFIEC61850_Variables()
    : tvk::RuleEditorWindow("TFIEC61850_Variables", std::make_unique<tvk::IEC61850_Variables>()) {}
