#include "core/UIOLinkSlaveIODD.h"

namespace tvk {

void Save_IODD_File() {}

}  // namespace tvk
