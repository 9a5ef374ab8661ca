#pragma once
#include "shell/ui/StubForm.h"

#include <string>

class TFSNMPManagerAccess : public tvk::StubForm {
    Q_OBJECT
public:
    TFSNMPManagerAccess();
};
