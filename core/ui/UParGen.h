#pragma once
#include "shell/ui/StubForm.h"

#include <string>

class TFParGen : public tvk::StubForm {
    Q_OBJECT
public:
    TFParGen();
};
