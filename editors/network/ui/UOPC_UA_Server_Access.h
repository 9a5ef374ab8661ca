#pragma once
#include "shell/ui/StubForm.h"

#include <string>

class TFOPC_UA_Server_Access : public tvk::StubForm {
    Q_OBJECT
public:
    TFOPC_UA_Server_Access();
};
