#pragma once
// Creating and opening configurations: folders under Projects_Dir.
#include <string>
#include <vector>

namespace tvk {

// Creates the configuration folder (with its "bin" folder) and opens it. Returns the empty text
// on success, otherwise the message to show (texts 107, 106, 105, or the unsafe-name reason).
std::string Create_Configuration(const std::string& name);

// The configuration folders under Projects_Dir (no hidden ones), sorted by name.
std::vector<std::string> Load_Existing_Configuration();

// Position of name in list comparing without regard to case, or -1.
int Search_Open_Conf(const std::vector<std::string>& list, const std::string& name);

// Opens the named configuration (empty: none open) and derives the file paths.
void Open_Configuration(const std::string& name);

// Restores the configuration named by the settings when its folder still exists.
void Restore_Last_Configuration();

}  // namespace tvk
