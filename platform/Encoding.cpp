/*
 * Converts text between UTF-8 and the encodings of outside files, and checks bytes for well-formed
 * UTF-8. The conversions share one iconv helper, which puts '?' for input it cannot convert and
 * goes on. Decoding looks for a byte-order mark first; outside text without one is then tested as
 * UTF-8, and Windows-1252 is the last resort. A scan for ASCII runs lets plain text skip iconv or
 * the per-character check. No state is kept between calls.
 */
#include "platform/Encoding.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>

namespace tvk {

namespace {

// With lossy set, the input must be UTF-8: an unconvertible character is skipped as a whole
// sequence. Otherwise a single byte is skipped.
std::string convert(std::string_view in, const char* from, const char* to, bool lossy) {
    std::string out;
    iconv_t cd = iconv_open(to, from);
    // Without a converter for this pair the bytes come back unconverted, and the caller gets no
    // sign of it.
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
    // A Windows-1252 byte needs at most three bytes in UTF-8, so four per input byte leaves room
    // and growing is the exception.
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
            // resize may move the buffer, so the write position is rebuilt from the count of bytes
            // already used.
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
            // The two bytes D0 96 (U+0416), which Windows-1252 lacks, are skipped together and
            // give one '?', not two.
            inp += skip;
            inleft -= skip;
        } else {
            ++inp;
            --inleft;
        }
    }
    iconv_close(cd);
    // Cuts the oversized buffer back to the bytes really written.
    out.resize(static_cast<size_t>(outp - out.data()));
    return out;
}

// Length of the run of ASCII bytes at the start of p[0, n), 32 and then 8 bytes at a time.
size_t ascii_run(const unsigned char* p, size_t n) {
    constexpr std::uint64_t high = 0x8080808080808080ULL;
    size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        std::uint64_t w[4];
        // memcpy reads the words at any alignment, which a cast pointer could not do safely.
        std::memcpy(w, p + i, sizeof w);
        // Only the block is known to hold a high byte, so the narrower loops below find where.
        // With the first one at index 35, they go on from 32 and stop at 35.
        if ((w[0] | w[1] | w[2] | w[3]) & high) break;
    }
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        if (w & high) break;
    }
    while (i < n && p[i] < 0x80) ++i;
    return i;
}

// These marks must stay the same as those in decode_text_file: one known only here would be
// decoded there as Windows-1252.
bool has_byte_order_mark(std::string_view b) {
    return b.starts_with("\xEF\xBB\xBF") || b.starts_with("\xFF\xFE") || b.starts_with("\xFE\xFF");
}

}  // namespace

bool is_ascii(std::string_view text) {
    return ascii_run(reinterpret_cast<const unsigned char*>(text.data()), text.size()) == text.size();
}

std::string cp1252_to_utf8(std::string_view bytes) { return convert(bytes, "WINDOWS-1252", "UTF-8", false); }

std::string utf8_to_cp1252(std::string_view utf8) {
    if (is_ascii(utf8)) return std::string(utf8);   // the same in both
    return convert(utf8, "UTF-8", "WINDOWS-1252", true);
}

std::string decode_text_file(std::string_view b) {
    auto starts = [&](std::string_view m) { return b.substr(0, m.size()) == m; };
    // The rest is passed on as it stands; a UTF-8 mark does not lead to a check of the bytes after
    // it.
    if (starts("\xEF\xBB\xBF")) return std::string(b.substr(3));
    if (starts("\xFF\xFE")) return convert(b.substr(2), "UTF-16LE", "UTF-8", false);
    if (starts("\xFE\xFF")) return convert(b.substr(2), "UTF-16BE", "UTF-8", false);
    return cp1252_to_utf8(b);
}

std::string decode_outside_text(std::string bytes) {
    // The mark is tested first because EF BB BF is itself well-formed UTF-8: is_utf8 would accept
    // it and the mark would stay in the text.
    if (has_byte_order_mark(bytes)) return decode_text_file(bytes);
    if (is_utf8(bytes)) return bytes;
    return cp1252_to_utf8(bytes);
}

// The caller must pass i below the size of b, since the first byte is read before any length
// check. On a result of 0, cp may hold a partial value and must not be used.
size_t utf8_sequence(std::string_view b, size_t i, char32_t& cp) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(b[k]); };
    const unsigned char c = byte(i);
    size_t len;
    if (c < 0x80) len = 1, cp = c;
    else if ((c & 0xE0) == 0xC0) len = 2, cp = c & 0x1Fu;
    else if ((c & 0xF0) == 0xE0) len = 3, cp = c & 0x0Fu;
    else if ((c & 0xF8) == 0xF0) len = 4, cp = c & 0x07u;
    else return 0;
    if (i + len > b.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each following byte adds six bits: E2 82 AC starts with 2, becomes 0x82 and ends as
        // 0x20AC.
        cp = (cp << 6) | (byte(i + k) & 0x3Fu);
    }
    // The smallest code point that needs each length, indexed by len. C0 80 decodes to 0, below
    // the 0x80 for two bytes, and is refused as overlong.
    static const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

namespace {

// Every character of b is well-formed UTF-8 and passes keep; with ascii_ok, runs of plain ASCII
// are passed over several bytes at a time without asking keep.
template <class Keep>
bool all_characters(std::string_view b, bool ascii_ok, Keep keep) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data());
    for (size_t i = 0; i < b.size();) {
        if (p[i] < 0x80) {
            if (ascii_ok) {
                // Advances by at least one, as p[i] is already known to be ASCII, so the loop
                // cannot stall.
                i += ascii_run(p + i, b.size() - i);
                continue;
            }
            if (!keep(p[i])) return false;
            ++i;
            continue;
        }
        char32_t cp = 0;
        const size_t len = utf8_sequence(b, i, cp);
        if (len == 0 || !keep(cp)) return false;
        i += len;
    }
    return true;
}

}  // namespace

bool is_utf8(std::string_view b) {
    return all_characters(b, true, [](char32_t) { return true; });
}

bool is_xml_char_data(std::string_view b) {
    // ascii_ok is false because ASCII control characters must reach is_xml_char; a fast run would
    // let a zero byte through.
    return all_characters(b, false, is_xml_char);
}

}  // namespace tvk

namespace tvk {

std::string cp1252_crlf_text(const std::vector<std::string>& lines) {
    // One conversion of the whole text: a line end is plain ASCII, so nothing crosses it.
    size_t size = 0;
    // Two more bytes per line for CR LF, so the text is built without reallocation.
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
