#include "editors/network/ui/USNMPManagerAccess.h"

TFSNMPManagerAccess::TFSNMPManagerAccess() : tvk::StubForm("TFSNMPManagerAccess", 5100, 1230, 337) {}
