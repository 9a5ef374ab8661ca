#include "editors/fieldbus/ui/UBACnet_Eng_Unit.h"

TFBACnet_Eng_Unit::TFBACnet_Eng_Unit() : tvk::StubForm("TFBACnet_Eng_Unit", 2500, 600, 337) {}
