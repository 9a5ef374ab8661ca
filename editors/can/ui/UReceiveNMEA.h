#pragma once
#include "shell/ui/StubForm.h"

#include <string>

class TFReceiveNMEA : public tvk::StubForm {
    Q_OBJECT
public:
    TFReceiveNMEA();
};
