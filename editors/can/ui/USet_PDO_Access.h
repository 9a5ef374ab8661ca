#pragma once
#include "shell/ui/StubForm.h"

#include <string>

class TFSet_PDO_Access : public tvk::StubForm {
    Q_OBJECT
public:
    TFSet_PDO_Access();
};
