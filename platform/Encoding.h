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

// Decodes the bytes of an outside text file into UTF-8: by its byte-order mark when it has one,
// else as UTF-8 when the bytes are well-formed UTF-8, else as Windows-1252 (what 8-bit files
// without a mark were written in). Text that needs no change is handed back without a copy.
std::string decode_outside_text(std::string bytes);

// The length of the well-formed UTF-8 sequence at bytes[i], its code point in cp; 0 when the
// bytes there are not one (overlong forms, surrogates and values beyond U+10FFFF included).
size_t utf8_sequence(std::string_view bytes, size_t i, char32_t& cp);
// True when bytes are well-formed UTF-8 (no overlong forms, surrogates or values beyond U+10FFFF).
bool is_utf8(std::string_view bytes);
// True when XML 1.0 carries the character: no control character but tab, line feed and carriage
// return (so no zero), neither U+FFFE nor U+FFFF.
inline bool is_xml_char(char32_t cp) {
    return (cp >= 0x20 || cp == '\t' || cp == '\n' || cp == '\r') && cp != 0xFFFE && cp != 0xFFFF;
}
// True when bytes are well-formed UTF-8 of characters that XML 1.0 carries (is_xml_char).
bool is_xml_char_data(std::string_view bytes);

}  // namespace tvk
