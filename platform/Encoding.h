#pragma once
// Text encodings of outside files: Windows-1252 for 8-bit files, UTF-8 and UTF-16 by byte-order mark.
#include <string>
#include <string_view>
#include <vector>

namespace tvk {

std::string cp1252_to_utf8(std::string_view bytes);
// Characters that Windows-1252 cannot hold become '?'.
std::string utf8_to_cp1252(std::string_view utf8);

// Lines of a generated 8-bit text file: each converted to Windows-1252 and ended by CR LF.
std::string cp1252_crlf_text(const std::vector<std::string>& lines);
// A generated 8-bit text from its UTF-8 form, in one conversion (ASCII is taken as it is).
std::string cp1252_text(std::string utf8);

// Decodes a text file's bytes into UTF-8: UTF-8 or UTF-16 (LE/BE) when a byte-order mark names
// it (the mark is removed), Windows-1252 otherwise.
std::string decode_text_file(std::string_view bytes);

// True when no byte has its high bit set (eight bytes at a time).
bool is_ascii(std::string_view text);

// True when bytes are well-formed UTF-8 (no overlong forms, surrogates or values beyond U+10FFFF).
bool is_utf8(std::string_view bytes);

}  // namespace tvk
