/*
 * Gives its base the TLS_Server_Known_Cert that core() later casts to.
 */
#include "editors/network/ui/UTLS_Server_Known_Cert.h"

TFTLS_Server_Known_Cert::TFTLS_Server_Known_Cert()
    : tvk::RuleEditorWindow("TFTLS_Server_Known_Cert", std::make_unique<tvk::TLS_Server_Known_Cert>()) {}
