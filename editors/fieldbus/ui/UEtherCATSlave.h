#pragma once
#include "shell/ui/StubForm.h"

#include <string>

class TFEtherCATSlave : public tvk::StubForm {
    Q_OBJECT
public:
    TFEtherCATSlave();
};
