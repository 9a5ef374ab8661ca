#pragma once
// The window of the known TLS server certificates.
#include "editors/network/UTLS_Server_Known_Cert.h"
#include "shell/ui/RuleEditorWindow.h"

class TFTLS_Server_Known_Cert : public tvk::RuleEditorWindow {
    Q_OBJECT
public:
    TFTLS_Server_Known_Cert();
    tvk::TLS_Server_Known_Cert& core() { return static_cast<tvk::TLS_Server_Known_Cert&>(editor()); }
    tvk::GridView* ASG() const { return grid(0); }
};
