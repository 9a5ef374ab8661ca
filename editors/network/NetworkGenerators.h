#pragma once
// Description files of the IT and IoT editors, started by the main window.
// This build keeps their buttons hidden.

namespace tvk {

void Save_MIB_File();

}  // namespace tvk
