#include "shell/ui/USoftOptions.h"

TFSoftOptions::TFSoftOptions() : tvk::StubForm("TFSoftOptions", 300, 600, 400) {}
