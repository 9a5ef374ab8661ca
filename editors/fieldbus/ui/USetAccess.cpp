#include "editors/fieldbus/ui/USetAccess.h"

TFSetAccess::TFSetAccess() : tvk::StubForm("TFSetAccess", 1900, 1150, 337) {}
