#pragma once
#include "shell/ui/StubForm.h"

#include <string>

class TFIOLinkSlave : public tvk::StubForm {
    Q_OBJECT
public:
    TFIOLinkSlave();
};
