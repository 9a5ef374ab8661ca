#include "shell/VersionCheck.h"

namespace tvk {

bool Check_Version() { return false; }

}  // namespace tvk
