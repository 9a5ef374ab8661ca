#pragma once
#include "shell/ui/StubForm.h"

#include <string>

class TFDefOffset : public tvk::StubForm {
    Q_OBJECT
public:
    TFDefOffset();
};
