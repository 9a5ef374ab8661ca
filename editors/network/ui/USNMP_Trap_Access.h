#pragma once
#include "shell/ui/StubForm.h"

#include <string>

class TFSNMP_Trap_Access : public tvk::StubForm {
    Q_OBJECT
public:
    TFSNMP_Trap_Access();
};
