#include "platform/Encoding.h"

#include <cerrno>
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

std::string cp1252_to_utf8(std::string_view bytes) { return convert(bytes, "WINDOWS-1252", "UTF-8", false); }

std::string utf8_to_cp1252(std::string_view utf8) { return convert(utf8, "UTF-8", "WINDOWS-1252", true); }

std::string decode_text_file(std::string_view b) {
    auto starts = [&](std::string_view m) { return b.substr(0, m.size()) == m; };
    if (starts("\xEF\xBB\xBF")) return std::string(b.substr(3));
    if (starts("\xFF\xFE")) return convert(b.substr(2), "UTF-16LE", "UTF-8", false);
    if (starts("\xFE\xFF")) return convert(b.substr(2), "UTF-16BE", "UTF-8", false);
    return cp1252_to_utf8(b);
}

}  // namespace tvk

namespace tvk {

std::string cp1252_crlf_text(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) {
        text += utf8_to_cp1252(l);
        text += "\r\n";
    }
    return text;
}

}  // namespace tvk
