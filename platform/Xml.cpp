#include "platform/Xml.h"

#include "platform/AtomicFile.h"
#include "platform/Error.h"

#include <sstream>

namespace tvk::xml {

void load_text(pugi::xml_document& doc, const std::string& text, const std::string& what) {
    doc.reset();
    pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    if (!r) {
        doc.reset();
        throw Error("The file " + what + " is not valid XML: " + r.description() + " (at byte " +
                    std::to_string(r.offset) + ")");
    }
}

void load(pugi::xml_document& doc, const std::filesystem::path& path) {
    std::string data = read_file_bounded(path, Max_Input_File_Size);
    load_text(doc, data, path.string());
}

pugi::xml_node first_node(const pugi::xml_document& doc) {
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element) return n;
    return {};
}

std::string to_string(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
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

}  // namespace tvk::xml
