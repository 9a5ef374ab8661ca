// Project-file reader: any bytes, read through a layout with guarded and unguarded attributes.
// What it read is written back and read again: the same rows, and the same bytes when written
// once more.
#include "platform/Error.h"
#include "platform/Xml.h"
#include "shell/ProjectFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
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

    // Written as the editors write: rows up to the first blank key, then read into fresh tables.
    auto write = [&](const Tables& from) {
        pugi::xml_document out;
        pugi::xml_node r = out.append_child("Root");
        tvk::write_rows(r, from.a, 2, ab);
        tvk::write_rows(r.append_child("Data").append_child("Out"), from.b, 1, bb);
        return tvk::xml::to_string(out);
    };
    const std::string first = write(t);
    pugi::xml_document back;
    tvk::xml::load_text(back, first, "written rows");
    Tables again;
    pugi::xml_node r = tvk::xml::first_node(back);
    try {
        tvk::read_rows(r, again.a, ab);   // the "Data" element is one more row, after the written ones
    } catch (const tvk::Error&) {
    }
    tvk::read_rows(r.child("Data").child("Out"), again.b, bb);
    auto same_rows = [](const tvk::CellTable& x, const tvk::CellTable& y, int keyCol, int cols) {
        for (int row = 1; row < x.RowCount() && !tvk::key_ends_list(x, keyCol, row); ++row)
            for (int c = 1; c < cols; ++c)
                if (tvk::xml::xml_safe(x.cell(c, row)) != y.cell(c, row)) return false;   // as written
        return true;
    };
    if (!same_rows(t.a, again.a, 2, 4) || !same_rows(t.b, again.b, 1, 3)) std::abort();
    if (write(again) != first) std::abort();
    return 0;
}
