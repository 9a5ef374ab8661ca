#pragma once
// The IO-Link device description (IODD) of the open configuration, packed with its pictures.

namespace tvk {

// Asks for the target folder and writes the IODD package there.
void Save_IODD_File();

}  // namespace tvk
