#include "shell/ProjectFile.h"

#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/Xml.h"
#include "shell/UComon.h"

#include <cstring>
#include <set>

namespace tvk {

namespace {

std::set<std::filesystem::path>& failed_loads() {
    static std::set<std::filesystem::path> paths;
    return paths;
}

}  // namespace

ProjectWriter::ProjectWriter(const std::string& rootName, const std::string& comment) {
    root_ = doc_.append_child(rootName.c_str());
    if (!comment.empty()) doc_.append_child(pugi::node_comment).set_value(comment.c_str());
}

void ProjectWriter::save(const std::filesystem::path& path) {
    auto& failed = failed_loads();
    std::error_code ec;
    if (failed.count(path) && std::filesystem::exists(path, ec)) {
        std::filesystem::path bak = path;
        bak += ".bak";
        try {
            // Through the writer, so a file with secrets keeps them from other users in its copy too.
            copy_file_atomic(path, bak, ownerOnly_);
        } catch (const Error& e) {
            throw FileError("Cannot keep a copy of the damaged file " + path.string() + ": " + e.what());
        }
    }
    write_file_atomic(path, xml::to_string(doc_), ownerOnly_);
    failed.erase(path);
}

bool key_ends_list(const CellTable& table, int keyCol, int r, KeyEnd end, int enableCol) {
    const std::string& key = table.cell(keyCol, r);
    if (end == KeyEnd::Empty) return key.empty();
    if (end == KeyEnd::Enabled_Blank && enableCol >= 0 && !table.is_checked(enableCol, r)) return false;
    return Trim(key).empty();
}

void write_rows(pugi::xml_node parent, const CellTable& table, int keyCol, const std::vector<AttrBinding>& bindings,
                KeyEnd end, int enableCol) {
    for (int r = 1; r < table.RowCount(); ++r) {
        if (key_ends_list(table, keyCol, r, end, enableCol)) break;
        pugi::xml_node row = parent.append_child("row");
        for (const auto& b : bindings) {
            pugi::xml_attribute a = row.append_attribute(b.attr.c_str());
            const Cell& cell = table.at(b.col, r);
            if (cell.hasCheck) a.set_value(cell.checked ? "Y" : "N");
            else if (xml::needs_xml_safe(cell.text)) a.set_value(xml::xml_safe(cell.text).c_str());
            else a.set_value(cell.text.c_str());
        }
    }
}

void mark_load_failed(const std::filesystem::path& path) { failed_loads().insert(path); }

LoadResult load_project(pugi::xml_document& doc, const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return LoadResult::Missing;
    try {
        xml::load(doc, path);
    } catch (const Error&) {
        mark_load_failed(path);
        throw;
    }
    failed_loads().erase(path);
    return LoadResult::Loaded;
}

void read_rows(pugi::xml_node parent, CellTable& table, const std::vector<AttrBinding>& bindings) {
    int r = 1;
    for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        if (r >= table.RowCount())
            throw Error("\"" + std::string(parent.name()) + "\" holds more rows than the " +
                        std::to_string(table.RowCount() - 1) + " of the table: the rows beyond are not shown");
        // Attributes usually stand in the layout's order: follow them with a cursor and look
        // one up by name only when the order differs.
        pugi::xml_attribute cursor = n.first_attribute();
        for (const auto& b : bindings) {
            pugi::xml_attribute a;
            if (cursor && std::strcmp(cursor.name(), b.attr.c_str()) == 0) {
                a = cursor;
                cursor = cursor.next_attribute();
            } else {
                a = n.attribute(b.attr.c_str());
            }
            if (a) {
                table.at(b.col, r).text.assign(a.value());
            } else if (!b.guarded) {
                throw Error("Row " + std::to_string(r) + " of \"" + std::string(parent.name()) +
                            "\" has no attribute \"" + b.attr + "\"");
            } else if (b.def) {
                table.set(b.col, r, *b.def);
            }
        }
        ++r;
    }
}

namespace {

pugi::xml_node section_for_write(pugi::xml_node root, const std::vector<std::string>& path) {
    pugi::xml_node node = root;
    for (const auto& name : path) {
        pugi::xml_node child = node.child(name.c_str());
        node = child ? child : node.append_child(name.c_str());
    }
    return node;
}

}  // namespace

void write_layout(const FileLayout& layout, GridTables& grids, const std::filesystem::path& path) {
    ProjectWriter w(layout.root, layout.comment);
    w.set_owner_only(layout.ownerOnly);
    for (const auto& s : layout.sections)
        write_rows(section_for_write(w.root(), s.path), grids.table(s.grid), s.keyCol, s.attrs, s.keyEnd, s.enableCol);
    w.save(path);
}

LoadResult read_layout(const FileLayout& layout, GridTables& grids, const std::filesystem::path& path) {
    pugi::xml_document doc;
    if (load_project(doc, path) == LoadResult::Missing) return LoadResult::Missing;
    pugi::xml_node root = xml::first_node(doc);
    for (const auto& s : layout.sections) {
        pugi::xml_node node = root;
        for (const auto& name : s.path) {
            node = s.required ? require_child(node, name.c_str()) : node.child(name.c_str());
            if (!node) break;
        }
        if (!node) continue;
        read_rows(node, grids.table(s.grid), s.attrs);
    }
    return LoadResult::Loaded;
}

pugi::xml_node require_child(pugi::xml_node parent, const char* name) {
    pugi::xml_node c = parent.child(name);
    if (!c) throw Error(std::string("The element \"") + name + "\" is missing in the file");
    return c;
}

std::string require_attr(pugi::xml_node node, const char* name) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) throw Error(std::string("The attribute \"") + name + "\" is missing in the file");
    return a.value();
}

std::string attr_or(pugi::xml_node node, const char* name, const std::string& def) {
    pugi::xml_attribute a = node.attribute(name);
    return a ? std::string(a.value()) : def;
}

}  // namespace tvk
