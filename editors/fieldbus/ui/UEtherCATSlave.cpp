#include "editors/fieldbus/ui/UEtherCATSlave.h"

TFEtherCATSlave::TFEtherCATSlave() : tvk::StubForm("TFEtherCATSlave", 3300, 1150, 337) {}
