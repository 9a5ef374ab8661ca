#pragma once
#include "shell/ui/StubForm.h"

#include <string>

class TFTLS_Server_Known_Cert : public tvk::StubForm {
    Q_OBJECT
public:
    TFTLS_Server_Known_Cert();
};
