#pragma once
// A rule editor with one grid whose rows are stored one "row" element each directly under the
// root of its project file. The list ends at the first row whose key cell is the empty text
// (a cell of blanks does not end it), or, where the editor asks for it, at the first blank one. Its
// texts follow the common block layout from a base index: caption, description, six button
// captions, six button hints, the column headers (column 0 first), the column hints (column 1
// first), then the prefix of the row messages; an editor with another layout gives its own Set_Lang.
#include "shell/ProjectFile.h"
#include "shell/RuleEditor.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tvk {

struct ListColumn {
    int width;
    CellKind kind = CellKind::Text;
    std::string attr;                  // its attribute in the file (column 0 has none)
    std::optional<std::string> def;    // default of an absent attribute
    ItemList items = nullptr;          // drop-down items
    std::uint32_t color = 0;           // colour of its rule cells (0xRRGGBB; 0: the window's)
};

// Column 0 with the row numbers.
ListColumn Fixed_Column(int width);
// A text cell; an absent attribute gives def, or leaves the cell empty.
ListColumn Text_Column(int width, std::string attr, std::optional<std::string> def = std::nullopt);
// A check box "Y"/"N"; an absent attribute gives "N".
ListColumn Check_Column(int width, std::string attr);
// A drop-down list that accepts only its items.
ListColumn Combo_Column(int width, std::string attr, ItemList items);
// An editable drop-down: one of its items or any typed text.
ListColumn Edit_Combo_Column(int width, std::string attr, ItemList items);

struct ListEditorSpec {
    std::string gridName;
    int ruleRows = 0;
    int keyCol = 1;
    int enableCol = -1;                     // the Enable check-box column (-1: none)
    KeyEnd keyEnd = KeyEnd::Empty;          // which key cell ends the rule list
    std::string root;                       // root element of the file
    const std::filesystem::path* file = nullptr;
    int textBase = 0;                       // index of the window caption
    int deleteText = -1;                    // question before a delete, followed by the row number
    bool guarded = true;                    // attributes read under guards (false: a missing one ends the load)
    int clientWidth = 800;
    int clientHeight = 337;
    std::vector<ListColumn> columns;        // column 0 first
    bool ownerOnly = false;                 // the file holds secrets: written for its owner only
    // String-grid rows: every cell of a check-box column has a box of its own, and the row
    // buttons move check states and read-only flags (the *_ASG helpers).
    bool stringGrid = false;
};

class RowListEditor : public RuleEditor {
public:
    explicit RowListEditor(ListEditorSpec spec);

    void Set_Lang() override;
    std::filesystem::path File() const override { return *spec_.file; }
    void Load() override;
    void Save() override;

    CellTable& table() { return grids[0].table; }
    const CellTable& table() const { return grids[0].table; }
    // Number of the first row that is not part of the rule list (RowCount when all are).
    int List_End() const;
    // Index of the prefix of the row messages.
    int Prefix_Text() const;

protected:
    // Called after the rows were read (also when the reading stopped early), with the root of the
    // loaded file. An Error it throws is one more reason of the load's message.
    virtual void Loaded(pugi::xml_node root) { (void)root; }
    std::vector<AttrBinding> bindings() const;
    const ListEditorSpec& spec() const { return spec_; }

private:
    ListEditorSpec spec_;
};

// The item list of the data-page drop-down: "0" and "1".
ItemList Data_Page_Items();

}  // namespace tvk
