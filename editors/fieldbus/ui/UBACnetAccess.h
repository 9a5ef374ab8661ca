#pragma once
#include "shell/ui/StubForm.h"

#include <string>

class TFBACnetAccess : public tvk::StubForm {
    Q_OBJECT
public:
    TFBACnetAccess();
};
