/*
 * Runs a rule editor window without touching the toolkit: opening, checking and saving, the row
 * buttons, and the texts. Opening resets the grids before loading them, and confirming saves only
 * after the check passes. The row actions work on the selected row of the given grid, choose the
 * helper family by its stringGrid flag, and call virtual hooks where an editor may add its own
 * work. The Do_Copy flags link copying to pasting.
 */
#include "shell/RuleEditor.h"

#include "platform/Error.h"
#include "platform/UiServices.h"
#include "shell/ProjectFile.h"
#include "shell/ULanguage.h"
#include "shell/grid/RowHelpers.h"

namespace tvk {

// Does nothing without a layout, so an editor with a file form of its own overrides both Load and
// Save.
void RuleEditor::Load() {
    if (const FileLayout* l = Layout())
        read_layout(*l, *this, File(), [this](const SectionLayout& s, pugi::xml_node n) { Section_Read(s, n); });
}

void RuleEditor::Save() {
    if (const FileLayout* l = Layout()) write_layout(*l, *this, File());
}

void RuleEditor::Reset() {
    for (auto& g : grids) g.table.reset_rule_rows(g.enableCol);
}

std::vector<PanelButton> Standard_Buttons() {
    return {{.name = "Btn_OK", .left = 16},       {.name = "Btn_Cancel", .left = 134},
            {.name = "Btn_DelRow", .left = 252},  {.name = "Btn_InsRow", .left = 370},
            {.name = "Btn_CopyRow", .left = 488}, {.name = "Btn_PasteRow", .left = 606}};
}

void RuleEditor::Show() {
    // Must come before Load: rows the file does not reach, and absent guarded attributes without a
    // default, keep the reset text.
    Reset();
    Set_Bounds();
    try {
        Load();
    } catch (const std::exception& e) {
        // Load may fail before anything has recorded the failure, so it is recorded here and the
        // next save keeps the old file.
        mark_load_failed(File());
        show_framework_error(Load_Failure_Message(e.what(), File()));
    }
    // The files hold the cells with check boxes of their own as "Y"/"N" texts.
    for (auto& g : grids) g.table.checks_from_texts();
    // A row copied in an earlier showing must not count as copied in this one.
    for (auto& g : grids) g.Do_Copy = false;
}

bool RuleEditor::OK() {
    if (!Controllo_dati()) return false;
    try {
        Save();
    } catch (const std::exception& e) {
        show_framework_error(e.what());
        return false;
    }
    return true;
}

void RuleEditor::Delete_Row(int gi) {
    GridDef& g = grids.at(static_cast<size_t>(gi));
    // Taken before the question, so the row named in it is the row deleted. Row 0 is the header
    // and is refused.
    int row = g.table.Row;
    if (row < 1) return;
    if (ui().message(Delete_Question(gi, row), MsgIcon::Question, Buttons::YesNo) == Answer::Yes) {
        if (g.stringGrid) Delete_Row_ASG(row, g.table, true);
        else Delete_Row_ACG(row, g.table);
        After_Delete(gi);
    }
    // Runs after After_Delete when the answer was Yes, and alone otherwise.
    After_Delete_Question(gi);
}

std::string RuleEditor::Delete_Question(int gi, int row) const {
    const GridDef& g = grids.at(static_cast<size_t>(gi));
    // Index 0 is a valid text; a negative index leaves just the row number.
    return (g.deleteTextIndex >= 0 ? T(g.deleteTextIndex) : std::string()) + std::to_string(row);
}

bool RuleEditor::Insert_Row(int gi) {
    GridDef& g = grids.at(static_cast<size_t>(gi));
    if (g.table.Row < 1) return false;
    if (g.stringGrid) return Insert_Row_ASG(g.table.Row, g.table, true);
    return Insert_Row_ACG(g.table.Row, g.table, g.enableCol >= 0);
}

void RuleEditor::Copy_Row(int gi) {
    GridDef& g = grids.at(static_cast<size_t>(gi));
    if (g.table.Row < 1) return;
    if (g.stringGrid) Copy_Row_ASG(g.table, g.table.Row);
    else Copy_Row_ACG(g.table, g.table.Row);
    // At most one grid keeps the flag, so a paste elsewhere passes false to its helper.
    for (auto& other : grids) other.Do_Copy = false;
    g.Do_Copy = true;
}

void RuleEditor::Paste_Row(int gi) {
    GridDef& g = grids.at(static_cast<size_t>(gi));
    if (g.table.Row < 1) return;
    if (g.stringGrid) Paste_Row_ASG(g.table, g.table.Row, g.Do_Copy);
    else Paste_Row_ACG(g.table, g.table.Row, g.Do_Copy);
    After_Paste(gi, g.table.Row);
}

// Adds no spaces between the parts, so the texts must bring their own. The constant false lets a
// check routine return the call directly.
bool RuleEditor::row_error(const std::string& prefix, int row, const std::string& message) {
    show_error(prefix + std::to_string(row) + message);
    return false;
}

bool RuleEditor::fail(const std::string& text) {
    show_error(text);
    return false;
}

void RuleEditor::set_standard_texts(int captionIdx, int descIdx, const int (&cap)[6], const int (&hint)[6]) {
    texts.caption = T(captionIdx);
    texts.desc = T(descIdx);
    texts.buttons.clear();
    // A negative hint index gives an empty hint, while captions need a real index.
    for (int i = 0; i < 6; ++i) texts.buttons.push_back({T(cap[i]), hint[i] >= 0 ? T(hint[i]) : std::string()});
}

void RuleEditor::set_standard_texts(int captionIdx, int descIdx, int cap, int hint) {
    // With cap 102 and hint 108, the captions are 102 to 107 and the hints 108 to 113.
    set_standard_texts(captionIdx, descIdx, {cap, cap + 1, cap + 2, cap + 3, cap + 4, cap + 5},
                       {hint, hint + 1, hint + 2, hint + 3, hint + 4, hint + 5});
}

void RuleEditor::set_headers(int gi, const std::vector<int>& headerIdx, const std::vector<int>& hintIdx) {
    GridDef& g = grids.at(static_cast<size_t>(gi));
    // Header indices beyond the table's columns are ignored. Hints are replaced, not appended, so
    // the texts can be set again.
    for (size_t c = 0; c < headerIdx.size() && static_cast<int>(c) < g.table.TotalColumns(); ++c)
        g.table.column(static_cast<int>(c)).header = T(headerIdx[c]);
    g.hints.clear();
    for (int idx : hintIdx) g.hints.push_back(T(idx));
}

}  // namespace tvk
