#include "core/ui/UParGen.h"

TFParGen::TFParGen() : tvk::StubForm("TFParGen", 400, 660, 600) {}
