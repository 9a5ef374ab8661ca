#pragma once
#include "shell/ui/StubForm.h"

#include <string>

class TFDownloadProgress : public tvk::StubForm {
    Q_OBJECT
public:
    TFDownloadProgress();
};
