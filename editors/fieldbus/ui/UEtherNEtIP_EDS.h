#pragma once
#include "shell/ui/StubForm.h"

#include <string>

class TFEtherNEtIP_EDS : public tvk::StubForm {
    Q_OBJECT
public:
    TFEtherNEtIP_EDS();
};
