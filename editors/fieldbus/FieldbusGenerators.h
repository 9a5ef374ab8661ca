#pragma once
// Description files of the Modbus, BACnet and industrial Ethernet editors, started by the main
// window. This build keeps their buttons hidden.
#include <string>

namespace tvk {

void Create_EDE_File(const std::string& path);
// The EDE file name for a name chosen in the save dialog: ".csv" is appended unless the name
// already ends in ".csv" in any letter case.
std::string EDE_File_Name(const std::string& chosen);
void Save_ESI_File();
void Save_GSDML_File(const std::string& fileName);

}  // namespace tvk
