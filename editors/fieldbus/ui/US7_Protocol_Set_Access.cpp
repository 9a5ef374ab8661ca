#include "editors/fieldbus/ui/US7_Protocol_Set_Access.h"

TFS7_Protocol_Set_Access::TFS7_Protocol_Set_Access() : tvk::StubForm("TFS7_Protocol_Set_Access", 4900, 1350, 337) {}
