// The whole-number rule: whatever the text, a number it accepts prints back to the same value.
#include "shell/UComon.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    int v = 0;
    if (tvk::Try_Str_To_Int(text, v)) {
        int back = 0;
        if (!tvk::Try_Str_To_Int(std::to_string(v), back) || back != v) std::abort();
        if (text.empty() || text.back() == ' ') std::abort();  // nothing may follow the digits
    } else if (tvk::Str_To_Int(text, -7) != -7) {
        std::abort();
    }
    return 0;
}
