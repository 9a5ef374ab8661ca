#include "editors/fieldbus/ui/UEtherNEtIP_EDS.h"

TFEtherNEtIP_EDS::TFEtherNEtIP_EDS() : tvk::StubForm("TFEtherNEtIP_EDS", 5400, 1150, 337) {}
