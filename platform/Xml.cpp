#include "platform/Xml.h"

#include "platform/AtomicFile.h"
#include "platform/Encoding.h"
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
    std::string data = read_file_bounded(path, Max_Input_File_Size, Links::Refuse);
    load_text(doc, data, path.string());
}

void load_in_place(pugi::xml_document& doc, std::string& bytes, const std::filesystem::path& path) {
    bytes = read_file_bounded(path, Max_Input_File_Size, Links::Refuse);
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
    pugi::xml_document copy;
    StringWriter w;
    writable_form(doc, copy).save(w, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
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

bool printable(char32_t cp) { return cp >= 0x20 && cp != 0x7F && cp != 0xFFFE && cp != 0xFFFF; }

}  // namespace

bool is_xml_text(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        size_t len = utf8_sequence(text, i, cp);
        if (len == 0 || !printable(cp)) return false;
        i += len;
    }
    return true;
}

bool needs_xml_safe(const std::string& text) { return !is_xml_char_data(text); }

std::string xml_safe(const std::string& text) {
    if (!needs_xml_safe(text)) return text;
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        size_t len = utf8_sequence(text, i, cp);
        const bool keep = len > 0 && is_xml_char(cp);
        if (keep) out.append(text, i, len);
        else out += "\xEF\xBF\xBD";
        i += len > 0 ? len : 1;
    }
    return out;
}

namespace {

// Whether some attribute value or text of the tree below top needs xml_safe; with fix, each one
// is replaced by its safe form (and the walk goes on to the end). Iterative, so that a deep
// document cannot exhaust the stack.
bool unsafe_values(pugi::xml_node top, bool fix) {
    bool found = false;
    const auto visit = [&](const char* value, auto set) {
        if (!needs_xml_safe(value)) return false;
        found = true;
        if (fix) set(xml_safe(value).c_str());
        return !fix;
    };
    for (pugi::xml_node n = top.first_child(); n;) {
        for (pugi::xml_attribute a : n.attributes())
            if (visit(a.value(), [&](const char* v) { a.set_value(v); })) return true;
        if (n.type() != pugi::node_element && visit(n.value(), [&](const char* v) { n.set_value(v); })) return true;
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n != top && !n.next_sibling()) n = n.parent();
        if (n == top) break;
        n = n.next_sibling();
    }
    return found;
}

}  // namespace

const pugi::xml_document& writable_form(const pugi::xml_document& doc, pugi::xml_document& copy) {
    if (!unsafe_values(doc, false)) return doc;
    copy.reset(doc);
    unsafe_values(copy, true);
    return copy;
}

namespace {

// The xml_safe form of text with the markup characters as references; ">" too when it is to
// stand in element text, where "]]>" would end the document's well-formedness.
std::string escaped(const std::string& text, bool gt) {
    const std::string safe = xml_safe(text);
    std::string out;
    out.reserve(safe.size());
    for (char c : safe) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '"': out += "&quot;"; break;
            case '\t': out += "&#9;"; break;
            case '\n': out += "&#10;"; break;
            case '\r': out += "&#13;"; break;
            case '>':
                if (gt) {
                    out += "&gt;";
                    break;
                }
                [[fallthrough]];
            default: out += c;
        }
    }
    return out;
}

}  // namespace

std::string escape_attr(const std::string& text) { return escaped(text, false); }
std::string escape_text(const std::string& text) { return escaped(text, true); }

}  // namespace tvk::xml
