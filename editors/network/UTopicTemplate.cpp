/*
 * Fills the core of the topic and template dialog with its texts and its keyword legend. The
 * constructor fixes the legend's columns, Set_Lang loads the captions and column headers, and
 * FormShow then picks the wording for the kind of cell being edited and resets the legend.
 */
#include "editors/network/UTopicTemplate.h"

#include "shell/ULanguage.h"

namespace tvk {

namespace {

CellTable legend_table() {
    ColumnSpec keyword;
    keyword.width = 200;
    ColumnSpec description;
    description.width = 380;
    description.readOnly = true;
    // Column 0 of a CellTable is the fixed one; the legend has none, so it stays hidden.
    ColumnSpec none;
    none.width = 0;
    none.hidden = true;
    return CellTable(2, {none, keyword, description});
}

}  // namespace

TopicTemplate_Editor::TopicTemplate_Editor() : ASG_Keywords(legend_table()) {}

void TopicTemplate_Editor::Set_Lang() {
    Caption = T(4000);
    Desc = T(4002);
    List_Keywords = T(4004);
    ASG_Keywords.column(1).header = T(4005);
    ASG_Keywords.column(2).header = T(4006);
    OK_Caption = T(4007);
    Cancel_Caption = T(4008);
}

void TopicTemplate_Editor::FormShow() {
    // TopicTemplate must be set before this runs: 0 gives texts 4000 and 4002, the pair Set_Lang
    // also loads, and any other value gives 4001 and 4003.
    Caption = T(TopicTemplate != 0 ? 4001 : 4000);
    Desc = T(TopicTemplate != 0 ? 4003 : 4002);
    Laod_Keywords();
}

void TopicTemplate_Editor::Laod_Keywords() {
    ASG_Keywords.SetRowCount(2);
    ASG_Keywords.set(1, 1, "");
    ASG_Keywords.set(2, 1, "");
    ASG_Keywords.at(1, 1).readOnly = false;
    ASG_Keywords.at(2, 1).readOnly = true;
}

}  // namespace tvk
