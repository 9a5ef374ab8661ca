#pragma once
// The CANopen electronic data sheet (EDS) of the open configuration.
#include <string>

namespace tvk {

void Create_EDS_File(const std::string& path);

}  // namespace tvk
