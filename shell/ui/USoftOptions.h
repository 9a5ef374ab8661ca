#pragma once
#include "shell/ui/StubForm.h"

#include <string>

class TFSoftOptions : public tvk::StubForm {
    Q_OBJECT
public:
    TFSoftOptions();
};
