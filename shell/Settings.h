#pragma once
// The settings file Tarvolin.xml beside the program.
#include <filesystem>

namespace tvk {

std::filesystem::path Settings_File();   // Exe_Dir / "Tarvolin.xml"

// Reads the settings into the shared state (defaults when the file is missing). A file that
// exists but cannot be read is reported in the framework's error box and the defaults apply.
void Read_Settings();

// Writes the shared state to the settings file. Throws FileError when it cannot be written.
void Write_Settings();

}  // namespace tvk
