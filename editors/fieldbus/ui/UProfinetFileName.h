#pragma once
#include "shell/ui/StubForm.h"

#include <string>

class TFProfinetFileName : public tvk::StubForm {
    Q_OBJECT
public:
    TFProfinetFileName();
    std::string Name_File_XML;
};
