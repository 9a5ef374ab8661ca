/*
 * Constructs the rule window with a new SetAccess editor.
 */
#include "editors/fieldbus/ui/USetAccess.h"

TFSetAccess::TFSetAccess() : tvk::RuleEditorWindow("TFSetAccess", std::make_unique<tvk::SetAccess>()) {}
