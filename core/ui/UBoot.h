#pragma once
#include "shell/ui/StubForm.h"

#include <string>

class TFBoot : public tvk::StubForm {
    Q_OBJECT
public:
    TFBoot();
    int Form_Type = 0;
};
