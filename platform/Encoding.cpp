#include "platform/Encoding.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>

namespace tvk {

namespace {

std::string convert(std::string_view in, const char* from, const char* to, bool lossy) {
    std::string out;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
    out.resize(in.size() * 4 + 16);
    char* inp = const_cast<char*>(in.data());
    size_t inleft = in.size();
    char* outp = out.data();
    size_t outleft = out.size();
    while (inleft > 0) {
        size_t r = iconv(cd, &inp, &inleft, &outp, &outleft);
        if (r != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) {
            size_t used = static_cast<size_t>(outp - out.data());
            out.resize(out.size() * 2);
            outp = out.data() + used;
            outleft = out.size() - used;
            continue;
        }
        // Invalid or incomplete input: replace one input unit and go on.
        if (outleft < 4) {
            size_t used = static_cast<size_t>(outp - out.data());
            out.resize(out.size() * 2);
            outp = out.data() + used;
            outleft = out.size() - used;
        }
        *outp++ = '?';
        --outleft;
        if (lossy) {
            // Skip one whole UTF-8 sequence of the input.
            size_t skip = 1;
            while (skip < inleft && (static_cast<unsigned char>(inp[skip]) & 0xC0) == 0x80) ++skip;
            inp += skip;
            inleft -= skip;
        } else {
            ++inp;
            --inleft;
        }
    }
    iconv_close(cd);
    out.resize(static_cast<size_t>(outp - out.data()));
    return out;
}

}  // namespace

bool is_ascii(std::string_view text) {
    std::uint64_t high = 0;
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, text.data() + i, 8);
        high |= w;
    }
    for (; i < text.size(); ++i) high |= static_cast<unsigned char>(text[i]);
    return (high & 0x8080808080808080ULL) == 0;
}

std::string cp1252_to_utf8(std::string_view bytes) { return convert(bytes, "WINDOWS-1252", "UTF-8", false); }

std::string utf8_to_cp1252(std::string_view utf8) {
    if (is_ascii(utf8)) return std::string(utf8);   // the same in both
    return convert(utf8, "UTF-8", "WINDOWS-1252", true);
}

std::string decode_text_file(std::string_view b) {
    auto starts = [&](std::string_view m) { return b.substr(0, m.size()) == m; };
    if (starts("\xEF\xBB\xBF")) return std::string(b.substr(3));
    if (starts("\xFF\xFE")) return convert(b.substr(2), "UTF-16LE", "UTF-8", false);
    if (starts("\xFE\xFF")) return convert(b.substr(2), "UTF-16BE", "UTF-8", false);
    return cp1252_to_utf8(b);
}

bool is_utf8(std::string_view b) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data());
    const size_t n = b.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len;
        char32_t cp;
        if ((c & 0xE0) == 0xC0) len = 2, cp = c & 0x1Fu;
        else if ((c & 0xF0) == 0xE0) len = 3, cp = c & 0x0Fu;
        else if ((c & 0xF8) == 0xF0) len = 4, cp = c & 0x07u;
        else return false;
        if (i + len > n) return false;
        for (size_t k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i + k] & 0x3Fu);
        }
        static const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

}  // namespace tvk

namespace tvk {

std::string cp1252_crlf_text(const std::vector<std::string>& lines) {
    // One conversion of the whole text: a line end is plain ASCII, so nothing crosses it.
    size_t size = 0;
    for (const std::string& l : lines) size += l.size() + 2;
    std::string text;
    text.reserve(size);
    for (const std::string& l : lines) {
        text += l;
        text += "\r\n";
    }
    return cp1252_text(std::move(text));
}

std::string cp1252_text(std::string utf8) {
    if (is_ascii(utf8)) return utf8;
    return utf8_to_cp1252(utf8);
}

}  // namespace tvk
