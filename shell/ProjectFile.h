#pragma once
// The common form of the project files: a root element, the version comment after it, and
// sections of "row" elements whose attributes hold the cells of one grid row.
#include "platform/Error.h"
#include "shell/grid/CellTable.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace tvk {

// One grid column as a row attribute.
struct AttrBinding {
    int col;                          // real column index in the grid
    std::string attr;                 // attribute name
    bool guarded = true;              // absent: take def (or keep the reset text); else the load fails
    std::optional<std::string> def;   // default of an absent guarded attribute
    // When rows are written: the attribute's text made from the cell's text (empty: the cell's
    // own value).
    std::function<std::string(const std::string&)> written;
};

enum class KeyEnd;

class ProjectWriter {
public:
    // comment: the version text, e.g. "SW_VERSION = 1.000"; empty writes no comment.
    ProjectWriter(const std::string& rootName, const std::string& comment);
    pugi::xml_node root() { return root_; }
    pugi::xml_document& doc() { return doc_; }
    // The rows of a grid, written into parent (an element of this document) by save: the bytes
    // write_rows would add there, printed straight from the table through one reused row element
    // instead of a copy of every cell. The table must outlive the save; until then the block
    // stands in doc() as a processing instruction.
    void add_rows(pugi::xml_node parent, const CellTable& table, int keyCol, const std::vector<AttrBinding>& bindings,
                  KeyEnd end, int enableCol = -1);
    // Writes the file through the atomic writer; a file whose last load had failed is first
    // kept beside it as "<name>.bak" (a second name of it, not a copy). Something other than a
    // regular file at the path (a symbolic link included) is refused and nothing is written.
    // Throws FileError.
    void save(const std::filesystem::path& path);
    // Files with secrets (passwords, private keys): the file and its .bak are written readable
    // and writable by their owner only (mode 0600).
    void set_owner_only(bool on = true) { ownerOnly_ = on; }
    bool owner_only() const { return ownerOnly_; }

    // What add_rows placed.
    struct RowBlock {
        const CellTable* table;
        int keyCol;
        std::vector<AttrBinding> bindings;
        KeyEnd end;
        int enableCol;
    };

private:
    std::string text() const;

    pugi::xml_document doc_;
    pugi::xml_node root_;
    bool ownerOnly_ = false;
    std::vector<RowBlock> blocks_;
};

// Where a rule list ends: at the first key cell that is blank after trimming, or (in the
// editors whose lists only a truly empty key cell ends) at the first empty one, or at the
// first enabled row (its Enable check box ticked) whose key cell is blank: a row that is not
// enabled does not end the list whatever its key (without an Enable column every row counts
// as enabled).
enum class KeyEnd { Blank, Empty, Enabled_Blank };

// True when the key cell of row r ends the rule list (enableCol: the Enable column, for
// KeyEnd::Enabled_Blank).
bool key_ends_list(const CellTable& table, int keyCol, int r, KeyEnd end = KeyEnd::Blank, int enableCol = -1);

// Adds one "row" per grid row from row 1 up to the row whose key cell ends the list. Cells with
// a check box of their own are written "Y"/"N"; what XML 1.0 cannot carry (control characters
// other than tab, CR and LF) is written as U+FFFD, so the file stays well-formed.
void write_rows(pugi::xml_node parent, const CellTable& table, int keyCol, const std::vector<AttrBinding>& bindings,
                KeyEnd end = KeyEnd::Blank, int enableCol = -1);

enum class LoadResult { Missing, Loaded };

// Loads a project file: Missing when there is no file. Throws Error (with the reason) when the
// file cannot be read or parsed; the path is then remembered so the next save keeps a .bak.
LoadResult load_project(pugi::xml_document& doc, const std::filesystem::path& path);
void mark_load_failed(const std::filesystem::path& path);

// A section holding more rows than its grid: the grid is full and the rows beyond were left out.
struct RowsBeyondTable : Error {
    using Error::Error;
};

// The reason of a list (what: its name as the message shows it, e.g. "\"MQTT_Publish\"") that
// holds more entries than the bound its window can show: those beyond are left out of the save.
std::string Beyond_Bound_Reason(const std::string& what, int bound, const char* entries = "rows");

// What a load could not take in, gathered while the rest of the file is read: every section is
// read whatever happened to an earlier one, and one message then names each reason.
class LoadReport {
public:
    // Runs read; an Error it throws is noted as one reason and the load goes on.
    template <class Read>
    void section(Read&& read) {
        try {
            read();
        } catch (const Error& e) {
            note(e.what());
        }
    }
    void note(const std::string& reason);
    bool empty() const { return reasons_.empty(); }
    // For a part of a larger load: throws one Error naming every reason noted (none: nothing).
    void rethrow() const;
    // At the end of the load of path: when anything was noted, the load counts as incomplete (the
    // next save keeps the file as "<name>.bak") and one Error names every reason.
    void finish(const std::filesystem::path& path) const;

private:
    std::string reasons_;
};

// The one message of a load of path that failed or did not take in everything: the reasons, then
// that the save first keeps the file as it stands in "<name>.bak".
std::string Load_Failure_Message(const std::string& reasons, const std::filesystem::path& path);

// Reads child i of parent into grid row i + 1. An unguarded attribute that is absent throws Error;
// the rows read before it stay in the grid. A section with more rows than the grid fills the grid
// and then throws RowsBeyondTable (the load counts as incomplete).
void read_rows(pugi::xml_node parent, CellTable& table, const std::vector<AttrBinding>& bindings);

// The layout of a whole project file, declared by its editor: the root, the version comment
// and, per grid, where its rows stand and which attribute holds which column.
struct SectionLayout {
    std::vector<std::string> path;    // section names below the root; empty: rows directly under the root
    int grid = 0;                     // index of the grid in the editor
    int keyCol = 1;                   // the rule list ends at the first row whose key cell is blank
    std::vector<AttrBinding> attrs;   // in the file's attribute order
    bool required = false;            // a missing section ends the load (else it is skipped)
    KeyEnd keyEnd = KeyEnd::Blank;    // whether a key cell of blanks ends the list too
    int enableCol = -1;               // the Enable column, for KeyEnd::Enabled_Blank
};

struct FileLayout {
    std::string root;
    std::string comment;
    std::vector<SectionLayout> sections;
    bool ownerOnly = false;           // the file holds secrets: written for its owner only
};

class GridTables {
public:
    virtual ~GridTables() = default;
    virtual CellTable& table(int grid) = 0;
};

// Writes every section of the layout from the grids (sections sharing a parent share its element).
void write_layout(const FileLayout& layout, GridTables& grids, const std::filesystem::path& path);
// Called after the rows of a section were read (also when the reading stopped part-way), with
// the section's element.
using SectionRead = std::function<void(const SectionLayout&, pugi::xml_node)>;
// Reads a file of that layout into the grids; Missing when there is no file. Every section is
// read, also after one that did not fit (more rows than its grid, a row without a required
// attribute, a required section missing); then one Error names each of them (LoadReport), and
// the next save keeps the file as .bak.
LoadResult read_layout(const FileLayout& layout, GridTables& grids, const std::filesystem::path& path,
                       const SectionRead& after = {});

// A section that must exist (an unguarded read): throws Error naming it when absent.
pugi::xml_node require_child(pugi::xml_node parent, const char* name);
// An attribute that must exist (an unguarded read).
std::string require_attr(pugi::xml_node node, const char* name);
// A guarded attribute: its text, or def when absent.
std::string attr_or(pugi::xml_node node, const char* name, const std::string& def);

}  // namespace tvk
