#pragma once
// The check for a newer version of the program.

namespace tvk {

// True when the version server announces a newer version than this program's.
bool Check_Version();

}  // namespace tvk
