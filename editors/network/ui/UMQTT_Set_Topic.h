#pragma once
#include "shell/ui/StubForm.h"

#include <string>

class TFMQTT_Set_Topic : public tvk::StubForm {
    Q_OBJECT
public:
    TFMQTT_Set_Topic();
};
