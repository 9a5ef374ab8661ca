#pragma once
#include "shell/ui/StubForm.h"

#include <string>

class TFBACnetSlaveSetAccess : public tvk::StubForm {
    Q_OBJECT
public:
    TFBACnetSlaveSetAccess();
};
