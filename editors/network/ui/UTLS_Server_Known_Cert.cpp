#include "editors/network/ui/UTLS_Server_Known_Cert.h"

TFTLS_Server_Known_Cert::TFTLS_Server_Known_Cert() : tvk::StubForm("TFTLS_Server_Known_Cert", 3600, 800, 337) {}
