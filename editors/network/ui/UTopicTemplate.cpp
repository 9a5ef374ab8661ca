#include "editors/network/ui/UTopicTemplate.h"

TFTopicTemplate::TFTopicTemplate() : tvk::StubForm("TFTopicTemplate", 4000, 635, 396) {}
