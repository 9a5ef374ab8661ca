#include "editors/fieldbus/ui/UModbus_TCP_Master_Set_Access.h"

TFModbus_TCP_Master_Set_Access::TFModbus_TCP_Master_Set_Access() : tvk::StubForm("TFModbus_TCP_Master_Set_Access", 2000, 1150, 337) {}
