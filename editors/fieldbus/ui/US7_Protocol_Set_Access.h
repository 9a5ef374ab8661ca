#pragma once
#include "shell/ui/StubForm.h"

#include <string>

class TFS7_Protocol_Set_Access : public tvk::StubForm {
    Q_OBJECT
public:
    TFS7_Protocol_Set_Access();
};
