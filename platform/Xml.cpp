#include "platform/Xml.h"

#include "platform/AtomicFile.h"
#include "platform/Error.h"

#include <cstring>


namespace tvk::xml {

namespace {

// An element whose text is only blanks keeps them (as it was written); blanks between elements
// are not text.
constexpr unsigned Parse_Options = pugi::parse_default | pugi::parse_ws_pcdata_single;

void check_parse(pugi::xml_document& doc, const pugi::xml_parse_result& r, const std::string& what) {
    if (r) return;
    doc.reset();
    throw Error("The file " + what + " is not valid XML: " + r.description() + " (at byte " + std::to_string(r.offset) +
                ")");
}

}  // namespace

void load_text(pugi::xml_document& doc, const std::string& text, const std::string& what) {
    doc.reset();
    check_parse(doc, doc.load_buffer(text.data(), text.size(), Parse_Options, pugi::encoding_auto), what);
}

void load(pugi::xml_document& doc, const std::filesystem::path& path) {
    std::string data = read_file_bounded(path, Max_Input_File_Size);
    load_text(doc, data, path.string());
}

void load_in_place(pugi::xml_document& doc, std::string& bytes, const std::filesystem::path& path) {
    bytes = read_file_bounded(path, Max_Input_File_Size);
    doc.reset();
    check_parse(doc, doc.load_buffer_inplace(bytes.data(), bytes.size(), Parse_Options, pugi::encoding_auto),
                path.string());
}

pugi::xml_node first_node(const pugi::xml_document& doc) {
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element) return n;
    return {};
}

namespace {

// pugixml escapes a carriage return in attribute values but writes it raw in element text,
// where any reader turns it into a line feed. Written raw, without indentation, a document
// holds a carriage return only in element text (the program's comments carry none), so each
// one becomes a character reference and reads back unchanged.
struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override {
        const char* p = static_cast<const char*>(data);
        for (const char* end = p + size; p < end;) {
            const char* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>(end - p)));
            if (!cr) {
                out.append(p, end);
                break;
            }
            out.append(p, cr);
            out += "&#13;";
            p = cr + 1;
        }
    }
};

}  // namespace

std::string to_string(const pugi::xml_document& doc) {
    StringWriter w;
    doc.save(w, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return std::move(w.out);
}

void save(const pugi::xml_document& doc, const std::filesystem::path& path) {
    write_file_atomic(path, to_string(doc));
}

ChildText child_text(pugi::xml_node parent, const char* name) {
    ChildText r;
    if (!parent) return r;
    pugi::xml_node c = parent.child(name);
    if (!c) return r;
    r.found = true;
    r.text = c.child_value();
    return r;
}

namespace {

// Decodes the UTF-8 sequence at text[i]; returns its length, or 0 when it is not well-formed
// (overlong forms, surrogates and values beyond U+10FFFF included).
size_t utf8_char(const std::string& text, size_t i, char32_t& cp) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = b(i);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > text.size()) return 0;
    cp = len == 1 ? c : len == 2 ? (c & 0x1Fu) : len == 3 ? (c & 0x0Fu) : (c & 0x07u);
    for (size_t k = 1; k < len; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3Fu);
    }
    static const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

bool printable(char32_t cp) { return cp >= 0x20 && cp != 0x7F && cp != 0xFFFE && cp != 0xFFFF; }

}  // namespace

bool is_xml_text(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        size_t len = utf8_char(text, i, cp);
        if (len == 0 || !printable(cp)) return false;
        i += len;
    }
    return true;
}

bool needs_xml_safe(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x80) {
            ++i;
            continue;
        }
        if (c == '\t' || c == '\n' || c == '\r') {
            ++i;
            continue;
        }
        char32_t cp = 0;
        size_t len = utf8_char(text, i, cp);
        if (len == 0 || cp < 0x20 || cp == 0xFFFE || cp == 0xFFFF) return true;
        i += len;
    }
    return false;
}

std::string xml_safe(const std::string& text) {
    if (!needs_xml_safe(text)) return text;
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        size_t len = utf8_char(text, i, cp);
        bool keep = len > 0 && (cp >= 0x20 || cp == '\t' || cp == '\n' || cp == '\r') && cp != 0xFFFE && cp != 0xFFFF;
        if (keep) out.append(text, i, len);
        else out += "\xEF\xBF\xBD";
        i += len > 0 ? len : 1;
    }
    return out;
}

std::string escape_attr(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    auto plain = [](char c) { return c >= 0x20 && static_cast<unsigned char>(c) < 0x80 && c != '&' && c != '<' && c != '"'; };
    for (size_t i = 0; i < text.size();) {
        // A run of plain ASCII goes over as it is.
        size_t run = i;
        while (run < text.size() && plain(text[run])) ++run;
        if (run > i) {
            out.append(text, i, run - i);
            i = run;
            continue;
        }
        char32_t cp = 0;
        size_t len = utf8_char(text, i, cp);
        if (len == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        switch (cp) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '"': out += "&quot;"; break;
            case '\t': out += "&#9;"; break;
            case '\n': out += "&#10;"; break;
            case '\r': out += "&#13;"; break;
            default:
                if (cp < 0x20 || cp == 0xFFFE || cp == 0xFFFF) out += "\xEF\xBF\xBD";
                else out.append(text, i, len);
        }
        i += len;
    }
    return out;
}

}  // namespace tvk::xml
