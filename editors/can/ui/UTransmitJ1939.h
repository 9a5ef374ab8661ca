#pragma once
#include "shell/ui/StubForm.h"

#include <string>

class TFTransmitJ1939 : public tvk::StubForm {
    Q_OBJECT
public:
    TFTransmitJ1939();
};
