#pragma once
#include "shell/ui/StubForm.h"

#include <string>

class TFSet_SDO_Server_Access : public tvk::StubForm {
    Q_OBJECT
public:
    TFSet_SDO_Server_Access();
};
