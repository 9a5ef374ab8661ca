#pragma once
#include "shell/ui/StubForm.h"

#include <string>

class TFTransmitCAN : public tvk::StubForm {
    Q_OBJECT
public:
    TFTransmitCAN();
};
