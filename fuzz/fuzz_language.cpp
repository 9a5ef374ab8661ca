// Language files: any bytes, decoded by their byte-order mark and parsed into the text table.
#include "platform/Encoding.h"
#include "shell/ULanguage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> texts(tvk::Lang_Text_Count, " ");
    tvk::Parse_Language_Text(tvk::decode_text_file(bytes), 5500, texts);
    if (texts.size() != static_cast<size_t>(tvk::Lang_Text_Count)) std::abort();
    for (size_t i = 5500; i < texts.size(); ++i)
        if (texts[i] != " ") std::abort();  // a language file never reaches the top block
    return 0;
}
