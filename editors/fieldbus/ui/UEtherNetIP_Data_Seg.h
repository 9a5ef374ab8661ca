#pragma once
#include "shell/ui/StubForm.h"

#include <string>

class TFEtherNetIP_Data_Seg : public tvk::StubForm {
    Q_OBJECT
public:
    TFEtherNetIP_Data_Seg();
};
