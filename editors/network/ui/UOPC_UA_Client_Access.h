#pragma once
#include "shell/ui/StubForm.h"

#include <string>

class TFOPC_UA_Client_Access : public tvk::StubForm {
    Q_OBJECT
public:
    TFOPC_UA_Client_Access();
};
