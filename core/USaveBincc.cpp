#include "core/USaveBincc.h"

namespace tvk {

bool Update_Device_Images() { return true; }

}  // namespace tvk
