#pragma once
#include "shell/ui/StubForm.h"

#include <string>

class TFTransmitNMEA : public tvk::StubForm {
    Q_OBJECT
public:
    TFTransmitNMEA();
};
