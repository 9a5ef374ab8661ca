// Project-file reader: any bytes, read through a layout with guarded and unguarded attributes.
#include "platform/Error.h"
#include "platform/Xml.h"
#include "shell/ProjectFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

struct Tables : tvk::GridTables {
    tvk::CellTable a{17, std::vector<tvk::ColumnSpec>(4)};
    tvk::CellTable b{9, std::vector<tvk::ColumnSpec>(3)};
    tvk::CellTable& table(int g) override { return g == 0 ? a : b; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    pugi::xml_document doc;
    try {
        tvk::xml::load_text(doc, text, "input");
    } catch (const tvk::Error&) {
        return 0;
    }
    Tables t;
    const std::vector<tvk::AttrBinding> ab = {{1, "Enable", true, "Y"}, {2, "CobID"}, {3, "Len", false, std::nullopt}};
    const std::vector<tvk::AttrBinding> bb = {{1, "Name"}, {2, "Value", false, std::nullopt}};
    pugi::xml_node root = tvk::xml::first_node(doc);
    try {
        tvk::read_rows(root, t.a, ab);
    } catch (const tvk::Error&) {
    }
    try {
        tvk::read_rows(tvk::require_child(tvk::require_child(root, "Data"), "Out"), t.b, bb);
    } catch (const tvk::Error&) {
    }
    return 0;
}
