#include "shell/ProjectFile.h"

#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/Xml.h"
#include "shell/UComon.h"

#include <array>
#include <cstring>
#include <set>

namespace tvk {

namespace {

std::set<std::filesystem::path>& failed_loads() {
    static std::set<std::filesystem::path> paths;
    return paths;
}

constexpr unsigned Raw_Form = pugi::format_raw | pugi::format_no_declaration;
// The place of a block of rows in a writer's document: a processing instruction of this name
// whose value is the block's index.
constexpr const char* Rows_Mark = "tvk-rows";

struct TextWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

// Hands put the attribute text of a cell: the binding's own text made from it, "Y"/"N" for a
// check box of its own, else its text; each with what XML 1.0 cannot carry replaced.
template <class Put>
void with_cell_value(const Cell& cell, const AttrBinding& b, Put put) {
    static const std::string yes = "Y", no = "N";
    if (b.written) put(xml::xml_safe(b.written(cell.text)));
    else if (cell.hasCheck) put(cell.checked ? yes : no);
    else if (xml::needs_xml_safe(cell.text)) put(xml::xml_safe(cell.text));
    else put(cell.text);
}

void set_cell_value(pugi::xml_attribute a, const Cell& cell, const AttrBinding& b) {
    with_cell_value(cell, b, [&](const std::string& text) { a.set_value(text.c_str(), text.size()); });
}

bool is_rows_mark(pugi::xml_node n) { return n.type() == pugi::node_pi && std::strcmp(n.name(), Rows_Mark) == 0; }

bool ends_block(const ProjectWriter::RowBlock& b, int r) {
    return r >= b.table->RowCount() || key_ends_list(*b.table, b.keyCol, r, b.end, b.enableCol);
}

// What pugixml prints for each byte of an attribute value (raw form), learned from pugixml
// itself once: the rows printed here are byte for byte what it would print for them.
struct Attr_Escapes {
    std::array<std::string, 256> text;
    std::array<bool, 256> plain{};   // printed as it is
    Attr_Escapes() {
        for (int b = 1; b < 256; ++b) {
            pugi::xml_document d;
            const char value[2] = {static_cast<char>(b), 0};
            d.append_child("r").append_attribute("a").set_value(value);
            TextWriter w;
            d.print(w, "", Raw_Form, pugi::encoding_utf8);
            const std::string& out = w.out;   // <r a="..."/>
            const size_t from = out.find('"') + 1, to = out.rfind('"');
            text[static_cast<size_t>(b)] = out.substr(from, to - from);
            plain[static_cast<size_t>(b)] = text[static_cast<size_t>(b)] == std::string(1, value[0]);
        }
    }
};

const Attr_Escapes& attr_escapes() {
    static const Attr_Escapes table;
    return table;
}

// Appends an attribute value as pugixml prints it (it stops at a NUL, as pugixml does).
void append_escaped(std::string& out, const std::string& value) {
    const Attr_Escapes& e = attr_escapes();
    const char* p = value.c_str();
    while (*p) {
        const char* run = p;
        while (*p && e.plain[static_cast<unsigned char>(*p)]) ++p;
        out.append(run, static_cast<size_t>(p - run));
        if (!*p) break;
        out += e.text[static_cast<unsigned char>(*p)];
        ++p;
    }
}

// The attribute text of a cell in the form printed rows take.
void append_cell_value(std::string& out, const Cell& cell, const AttrBinding& b) {
    with_cell_value(cell, b, [&](const std::string& text) { append_escaped(out, text); });
}

// Prints a writer's document with each block of rows in its place: the nodes that hold no block
// as pugixml prints them, the rows straight from their table in the same form.
class Rows_Printer {
public:
    Rows_Printer(const std::vector<ProjectWriter::RowBlock>& blocks, TextWriter& out) : blocks_(blocks), out_(out) {}

    void print(pugi::xml_node n) {
        if (is_rows_mark(n)) return print_rows(block(n));
        if (!n.find_node(is_rows_mark)) return n.print(out_, "", Raw_Form, pugi::encoding_utf8);
        // An element holding rows: its start tag as pugixml prints the element alone.
        pugi::xml_document alone;
        pugi::xml_node e = alone.append_child(n.name());
        for (pugi::xml_attribute a : n.attributes()) e.append_copy(a);
        TextWriter tag;
        e.print(tag, "", Raw_Form, pugi::encoding_utf8);
        if (!has_content(n)) return out_.write(tag.out.data(), tag.out.size());
        tag.out.replace(tag.out.size() - 2, 2, ">");   // "<name .../>" -> "<name ...>"
        out_.write(tag.out.data(), tag.out.size());
        for (pugi::xml_node c : n.children()) print(c);
        const std::string end = std::string("</") + n.name() + ">";
        out_.write(end.data(), end.size());
    }

private:
    const ProjectWriter::RowBlock& block(pugi::xml_node mark) const {
        return blocks_.at(static_cast<size_t>(std::stoul(mark.value())));
    }
    bool has_content(pugi::xml_node element) const {
        for (pugi::xml_node c : element.children())
            if (!is_rows_mark(c) || !ends_block(block(c), 1)) return true;
        return false;
    }
    void print_rows(const ProjectWriter::RowBlock& b) {
        std::string& out = out_.out;
        // The attribute names with their blank, "=" and opening quote, made once.
        std::vector<std::string> starts;
        for (const auto& x : b.bindings) starts.push_back(" " + x.attr + "=\"");
        for (int r = 1; !ends_block(b, r); ++r) {
            const size_t before = out.size();
            out += "<row";
            for (size_t i = 0; i < starts.size(); ++i) {
                out += starts[i];
                append_cell_value(out, b.table->at(b.bindings[i].col, r), b.bindings[i]);
                out += '"';
            }
            out += "/>";
            // Room for as many rows again as the table may still hold, at the first row's size.
            if (r == 1) out.reserve(out.size() + (out.size() - before) * static_cast<size_t>(b.table->RowCount() - 1));
        }
    }

    const std::vector<ProjectWriter::RowBlock>& blocks_;
    TextWriter& out_;
};

}  // namespace

ProjectWriter::ProjectWriter(const std::string& rootName, const std::string& comment) {
    root_ = doc_.append_child(rootName.c_str());
    if (!comment.empty()) doc_.append_child(pugi::node_comment).set_value(comment.c_str());
}

void ProjectWriter::save(const std::filesystem::path& path) {
    // A pipe, device, folder or link at the path is refused before anything is kept or written.
    refuse_unless_regular(path);
    auto& failed = failed_loads();
    if (failed.count(path)) {
        std::filesystem::path bak = path;
        bak += ".bak";
        // A second name of the damaged file, never a read of it; a file with secrets keeps them
        // from other users under that name too.
        keep_backup(path, bak, ownerOnly_);
    }
    write_file_atomic(path, text(), ownerOnly_);
    failed.erase(path);
}

void ProjectWriter::add_rows(pugi::xml_node parent, const CellTable& table, int keyCol,
                             const std::vector<AttrBinding>& bindings, KeyEnd end, int enableCol) {
    pugi::xml_node mark = parent.append_child(pugi::node_pi);
    mark.set_name(Rows_Mark);
    mark.set_value(std::to_string(blocks_.size()).c_str());
    blocks_.push_back({&table, keyCol, bindings, end, enableCol});
}

std::string ProjectWriter::text() const {
    if (blocks_.empty()) return xml::to_string(doc_);
    pugi::xml_document copy;
    TextWriter w;
    Rows_Printer printer(blocks_, w);
    for (pugi::xml_node n : xml::writable_form(doc_, copy).children()) printer.print(n);
    return std::move(w.out);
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
        for (const auto& b : bindings) set_cell_value(row.append_attribute(b.attr.c_str()), table.at(b.col, r), b);
    }
}

void mark_load_failed(const std::filesystem::path& path) { failed_loads().insert(path); }

LoadResult load_project(pugi::xml_document& doc, const std::filesystem::path& path) {
    std::error_code ec;
    // A link counts as present, dangling or not: the reader names it rather than starting empty.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return LoadResult::Missing;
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
            throw RowsBeyondTable(Beyond_Bound_Reason("\"" + std::string(parent.name()) + "\"", table.RowCount() - 1));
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
                throw Error("Row " + std::to_string(r) + " of \"" + std::string(parent.name()) + "\" has no attribute \"" +
                            b.attr + "\": the rest of the row and the rows after it are not shown and will not be saved");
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

// The element of a section; none when a section that is not required is missing (a required
// one throws Error naming it).
pugi::xml_node section_for_read(pugi::xml_node root, const SectionLayout& s) {
    pugi::xml_node node = root;
    for (const auto& name : s.path) {
        node = s.required ? require_child(node, name.c_str()) : node.child(name.c_str());
        if (!node) break;
    }
    return node;
}

}  // namespace

void write_layout(const FileLayout& layout, GridTables& grids, const std::filesystem::path& path) {
    ProjectWriter w(layout.root, layout.comment);
    w.set_owner_only(layout.ownerOnly);
    for (const auto& s : layout.sections)
        w.add_rows(section_for_write(w.root(), s.path), grids.table(s.grid), s.keyCol, s.attrs, s.keyEnd, s.enableCol);
    w.save(path);
}

LoadResult read_layout(const FileLayout& layout, GridTables& grids, const std::filesystem::path& path,
                       const SectionRead& after) {
    pugi::xml_document doc;
    if (load_project(doc, path) == LoadResult::Missing) return LoadResult::Missing;
    pugi::xml_node root = xml::first_node(doc);
    LoadReport report;
    for (const auto& s : layout.sections) {
        pugi::xml_node node;
        report.section([&] { node = section_for_read(root, s); });
        if (!node) continue;
        report.section([&] { read_rows(node, grids.table(s.grid), s.attrs); });
        if (after) report.section([&] { after(s, node); });
    }
    report.finish(path);
    return LoadResult::Loaded;
}

std::string Beyond_Bound_Reason(const std::string& what, int bound, const char* entries) {
    return what + " holds more " + entries + " than the " + std::to_string(bound) + " the window can show: the " +
           entries + " beyond are not shown and will not be saved";
}

void LoadReport::note(const std::string& reason) { reasons_ += (reasons_.empty() ? "" : "\n") + reason; }

void LoadReport::rethrow() const {
    if (!reasons_.empty()) throw Error(reasons_);
}

void LoadReport::finish(const std::filesystem::path& path) const {
    if (reasons_.empty()) return;
    mark_load_failed(path);
    throw Error(reasons_);
}

std::string Load_Failure_Message(const std::string& reasons, const std::filesystem::path& path) {
    // Only a plain file is kept as .bak: a save refuses anything else and writes nothing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec))) return reasons;
    return reasons + "\nSaving first copies the file as it stands to \"" + path.filename().string() +
           ".bak\", which keeps what is not shown.";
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
