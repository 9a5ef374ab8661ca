#include "editors/can/UCANopenEDS.h"

namespace tvk {

void Create_EDS_File(const std::string& path) {}

}  // namespace tvk
