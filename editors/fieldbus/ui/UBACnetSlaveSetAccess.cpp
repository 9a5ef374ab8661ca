#include "editors/fieldbus/ui/UBACnetSlaveSetAccess.h"

TFBACnetSlaveSetAccess::TFBACnetSlaveSetAccess() : tvk::StubForm("TFBACnetSlaveSetAccess", 2400, 1150, 337) {}
