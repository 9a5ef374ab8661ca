#include "editors/fieldbus/ui/UEtherNetIP_Master_Access.h"

TFEtherNetIP_Master_Access::TFEtherNetIP_Master_Access() : tvk::StubForm("TFEtherNetIP_Master_Access", 5300, 1180, 337) {}
