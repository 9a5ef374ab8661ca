// SCL decoder: any bytes, decoded as an SCL file under a small object cap.
#include "editors/network/USCL_Decoder.h"
#include "platform/Error.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        tvk::TIEC_Device d(std::string(reinterpret_cast<const char*>(data), size), "fuzz.scd", 20000);
        (void)tvk::SCL_Model_Lines(d);
    } catch (const tvk::Error&) {
    }
    return 0;
}
