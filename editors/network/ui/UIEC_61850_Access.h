#pragma once
#include "shell/ui/StubForm.h"

#include <string>

class TFIEC_61850_Access : public tvk::StubForm {
    Q_OBJECT
public:
    TFIEC_61850_Access();
};
