#pragma once
#include "shell/ui/StubForm.h"

#include <string>

class TFIEC61850_Variables : public tvk::StubForm {
    Q_OBJECT
public:
    TFIEC61850_Variables();
};
