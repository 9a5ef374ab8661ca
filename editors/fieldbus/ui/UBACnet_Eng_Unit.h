#pragma once
#include "shell/ui/StubForm.h"

#include <string>

class TFBACnet_Eng_Unit : public tvk::StubForm {
    Q_OBJECT
public:
    TFBACnet_Eng_Unit();
};
