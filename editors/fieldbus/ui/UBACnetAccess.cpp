#include "editors/fieldbus/ui/UBACnetAccess.h"

TFBACnetAccess::TFBACnetAccess() : tvk::StubForm("TFBACnetAccess", 2200, 1305, 337) {}
