#pragma once
#include "shell/ui/StubForm.h"

#include <string>

class TFModbus_TCP_Master_Set_Access : public tvk::StubForm {
    Q_OBJECT
public:
    TFModbus_TCP_Master_Set_Access();
};
