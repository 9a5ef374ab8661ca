#include "shell/ui/UDownloadProgress.h"

TFDownloadProgress::TFDownloadProgress() : tvk::StubForm("TFDownloadProgress", 0, 400, 120) {}
