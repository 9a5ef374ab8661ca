#pragma once
// The compiler of the two device images bank1.bin and bank2.bin.

namespace tvk {

// Compiles the open configuration and writes bin/bank1.bin and bin/bank2.bin.
// Returns false (after showing why) when the images could not be built or written.
bool Update_Device_Images();

}  // namespace tvk
