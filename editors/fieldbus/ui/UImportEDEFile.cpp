#include "editors/fieldbus/ui/UImportEDEFile.h"

TFImportEDEFile::TFImportEDEFile() : tvk::StubForm("TFImportEDEFile", 2300, 800, 337) {}
