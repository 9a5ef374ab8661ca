#pragma once
#include "shell/ui/StubForm.h"

#include <string>

class TFEtherNetIP_Master_Access : public tvk::StubForm {
    Q_OBJECT
public:
    TFEtherNetIP_Master_Access();
};
