#include "editors/fieldbus/ui/UEtherNetIP_Data_Seg.h"

TFEtherNetIP_Data_Seg::TFEtherNetIP_Data_Seg() : tvk::StubForm("TFEtherNetIP_Data_Seg", 5500, 800, 337) {}
