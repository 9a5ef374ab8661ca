#pragma once
// Description files of the Modbus, BACnet and industrial Ethernet editors, started by the main
// window. This build keeps their buttons hidden.
#include <string>

namespace tvk {

void Save_ESI_File();
void Save_GSDML_File(const std::string& fileName);

}  // namespace tvk
