#pragma once
#include "shell/ui/StubForm.h"

#include <string>

class TFAbout : public tvk::StubForm {
    Q_OBJECT
public:
    TFAbout();
};
