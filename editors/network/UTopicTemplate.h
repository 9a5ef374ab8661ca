#pragma once
// The core of the topic and template dialog of the MQTT topics: which caption it shows, the
// legend of keywords, and the plain text being edited.
#include "shell/grid/CellTable.h"

#include <string>

namespace tvk {

class TopicTemplate_Editor {
public:
    // Set by the opener before showing: 1 when the edited cell is a template, 0 for a topic.
    int TopicTemplate = 0;
    int Working_Mode = 0;
    int Pub_Sub = 0;        // 0: a cell of the publish grid, 1: of the subscribe grid
    // The text being edited, as the dialog shows it (plain text, lines ending in "\n").
    std::string Text;

    std::string Caption;
    std::string Desc;
    std::string List_Keywords;
    std::string OK_Caption;
    std::string Cancel_Caption;
    CellTable ASG_Keywords;   // the legend: keyword and its description

    static constexpr int Client_Width = 635;
    static constexpr int Client_Height = 396;

    TopicTemplate_Editor();
    void Set_Lang();
    // Caption by TopicTemplate, then the legend.
    void FormShow();
    // No keywords are defined: the header row and one empty row whose keyword cell can be
    // edited and whose description cell cannot.
    void Laod_Keywords();
};

}  // namespace tvk
