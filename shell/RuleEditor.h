#pragma once
// The toolkit-free core of a rule editor window: its grids, what Show, OK and the four row
// buttons do, and the form of its error messages. A window's own class gives its columns,
// texts, check routine and file layout; the Qt window (shell/ui/RuleEditorWindow.h) only shows it.
#include "shell/ProjectFile.h"
#include "shell/grid/CellTable.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tvk {

struct GridDef {
    std::string name;            // the grid's control name, e.g. "ACG_ReceiveCAN"
    CellTable table;
    int enableCol = 1;           // the Enable check-box column; -1 when the grid has none
    int keyCol = 1;              // the rule list ends at the first row whose key cell is blank
    bool stringGrid = false;     // string-grid row semantics (per-cell check boxes, read-only flags)
    bool Do_Copy = false;        // a row of this grid was copied during this showing
    std::vector<std::string> hints;   // header hint of column c is hints[c - 1]
    int deleteTextIndex = -1;    // text asked before a delete, followed by the row number
    std::string tabCaption;      // caption of its tab sheet, where the window has several grids
    // Consecutive grids with the same group (>= 0) share one outer tab sheet, captioned with
    // groupCaption of the group's first grid, and stand there on tab sheets of their own.
    int group = -1;
    std::string groupCaption;
};

struct ButtonText {
    std::string caption;
    std::string hint;
};

// One button of the window's bottom panel. The six standard ones are named "Btn_OK",
// "Btn_Cancel", "Btn_DelRow", "Btn_InsRow", "Btn_CopyRow" and "Btn_PasteRow" and take their
// texts from EditorTexts::buttons; any other name is a button of the window's own, whose
// texts are the Lang_Texts entries caption and hint (-1: none) and whose click reaches
// RuleEditor::Button_Click (or the window's Extra_Button_Click).
struct PanelButton {
    std::string name;
    int left = 16;
    int top = 6;
    int width = 110;
    int height = 28;
    int caption = -1;
    int hint = -1;
};

// The six standard buttons at their usual places, OK first.
std::vector<PanelButton> Standard_Buttons();

// What Set_Lang puts on the window besides the grid headers and hints.
struct EditorTexts {
    std::string caption;                 // window caption
    std::string desc;                    // L_SW_Desc
    std::vector<ButtonText> buttons;     // OK, Cancel, Delete, Insert, Copy, Paste (in that order)
};

class RuleEditor : public GridTables {
public:
    virtual ~RuleEditor() = default;

    std::vector<GridDef> grids;
    int active = 0;                      // the grid of the shown tab sheet
    EditorTexts texts;
    int clientWidth = 800;
    int clientHeight = 337;
    // The buttons of the bottom panel; empty: the six standard ones. A standard button left
    // out of a non-empty list is hidden.
    std::vector<PanelButton> buttons;

    virtual void Set_Lang() = 0;
    virtual bool Controllo_dati() = 0;
    // The project file of the window.
    virtual std::filesystem::path File() const = 0;
    // The file's layout, for editors whose file is plain sections of rows (nullptr: the editor
    // reads and writes its file itself).
    virtual const FileLayout* Layout() const { return nullptr; }
    // Reads the file into the grids (the grids are already reset). Throws Error on failure.
    virtual void Load();
    // With a Layout: called after the rows of each section were read (also when the reading
    // stopped part-way), with the section's element, for what the editor adds to them.
    virtual void Section_Read(const SectionLayout& s, pugi::xml_node section) { (void)s, (void)section; }
    // Writes the file from the grids. Throws FileError.
    virtual void Save();

    CellTable& table(int g) override { return grids.at(static_cast<size_t>(g)).table; }

    // Every time the window is opened: reset, bounds, load (failures in the framework's error
    // box, the reset grid stays), copy flags cleared.
    virtual void Show();
    virtual void Reset();
    virtual void Set_Bounds() {}
    // Check, then save; true when the window may close. A failed write is shown and the
    // window stays open with the user's edits.
    bool OK();

    void Delete_Row(int g);
    // True when the row was inserted (No to the overwrite question leaves the grid as it was).
    bool Insert_Row(int g);
    void Copy_Row(int g);
    void Paste_Row(int g);

    // Called after a cell was edited by the user (dependent cells may follow).
    virtual void Cell_Edited(int g, int col, int row) {}
    // Called after a row was pasted (dependent cells may follow).
    virtual void After_Paste(int g, int row) {}
    // Called after a row was deleted (the user answered Yes).
    virtual void After_Delete(int g) {}
    // The question asked before row `row` of grid g is deleted.
    virtual std::string Delete_Question(int g, int row) const;
    // Called after the delete question, whatever the answer.
    virtual void After_Delete_Question(int g) {}
    // A double click on a rule cell (real column, table row). True when the editor handled it
    // (opened a picker or dialog): the cell then does not start an edit.
    virtual bool Cell_Double_Click(int g, int col, int row) {
        (void)g, (void)col, (void)row;
        return false;
    }
    // A click on a button of the window's own (PanelButton::name).
    virtual void Button_Click(const std::string& name) { (void)name; }

    // Shows "prefix + row + message" in an error box and returns false.
    static bool row_error(const std::string& prefix, int row, const std::string& message);
    // Shows text in an error box and returns false.
    static bool fail(const std::string& text);

protected:
    // Sets caption, description and the six standard button texts from consecutive indices.
    void set_standard_texts(int captionIdx, int descIdx, const int (&buttonCaptionIdx)[6],
                            const int (&buttonHintIdx)[6]);
    // The same, with the six captions and the six hints each at consecutive indices.
    void set_standard_texts(int captionIdx, int descIdx, int firstCaptionIdx, int firstHintIdx);
    // The common block layout from base: caption, description, six captions, six hints.
    void set_block_texts(int base) { set_standard_texts(base, base + 1, base + 2, base + 8); }
    // Sets the headers of grid g from the given indices (column 0 first) and its hints
    // from the given indices (column 1 first).
    void set_headers(int g, const std::vector<int>& headerIdx, const std::vector<int>& hintIdx);
};

}  // namespace tvk
