#pragma once
#include "shell/ui/StubForm.h"

#include <string>

class TFImportEDEFile : public tvk::StubForm {
    Q_OBJECT
public:
    TFImportEDEFile();
};
