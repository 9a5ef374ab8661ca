#include "editors/network/ui/UMQTT_Set_Topic.h"

TFMQTT_Set_Topic::TFMQTT_Set_Topic() : tvk::StubForm("TFMQTT_Set_Topic", 3900, 1100, 337) {}
