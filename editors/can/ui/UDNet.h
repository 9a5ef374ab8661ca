#pragma once
#include "shell/ui/StubForm.h"

#include <string>

class TFDNet : public tvk::StubForm {
    Q_OBJECT
public:
    TFDNet();
};
