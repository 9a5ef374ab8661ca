#pragma once
#include "shell/ui/StubForm.h"

#include <string>

class TFReceiveCAN : public tvk::StubForm {
    Q_OBJECT
public:
    TFReceiveCAN();
};
