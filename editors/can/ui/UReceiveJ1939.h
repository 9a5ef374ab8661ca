#pragma once
#include "shell/ui/StubForm.h"

#include <string>

class TFReceiveJ1939 : public tvk::StubForm {
    Q_OBJECT
public:
    TFReceiveJ1939();
};
