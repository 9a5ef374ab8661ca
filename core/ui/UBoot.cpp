#include "core/ui/UBoot.h"

TFBoot::TFBoot() : tvk::StubForm("TFBoot", 1600, 500, 300) {}
