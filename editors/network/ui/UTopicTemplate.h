#pragma once
#include "shell/ui/StubForm.h"

#include <string>

class TFTopicTemplate : public tvk::StubForm {
    Q_OBJECT
public:
    TFTopicTemplate();
};
