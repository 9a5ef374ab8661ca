#include "editors/fieldbus/ui/UProfinetFileName.h"

TFProfinetFileName::TFProfinetFileName() : tvk::StubForm("TFProfinetFileName", 4800, 500, 300) {}
