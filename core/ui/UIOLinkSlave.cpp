#include "core/ui/UIOLinkSlave.h"

TFIOLinkSlave::TFIOLinkSlave() : tvk::StubForm("TFIOLinkSlave", 1700, 1150, 500) {}
