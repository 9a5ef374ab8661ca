#include "shell/ui/UAbout.h"

TFAbout::TFAbout() : tvk::StubForm("TFAbout", 0, 400, 300) {}
