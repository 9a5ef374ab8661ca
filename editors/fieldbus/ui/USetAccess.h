#pragma once
#include "shell/ui/StubForm.h"

#include <string>

class TFSetAccess : public tvk::StubForm {
    Q_OBJECT
public:
    TFSetAccess();
};
