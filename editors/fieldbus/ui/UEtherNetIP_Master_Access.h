#pragma once
// The EtherNet/IP scanner rules window: the rule grid with the row buttons and Import EDS; a
// double click on a row's Data Segment opens the data segment editor on a copy of its configuration.
#include "shell/ui/RuleEditorWindow.h"

namespace tvk {
class EtherNetIP_Master_Access;
}

class TFEtherNetIP_Master_Access : public tvk::RuleEditorWindow {
    Q_OBJECT
public:
    TFEtherNetIP_Master_Access();

    tvk::EtherNetIP_Master_Access& core();

    QPushButton* Btn_Import_EDS = nullptr;

    void Btn_Import_EDSClick();
    void Btn_InsRowClick();
    // A double click on a rule cell (table row r, real column c); true when it opened the editor.
    bool DblClickCell(int r, int c);

protected:
    void Extra_Button_Click(const std::string& name) override;
    bool Cell_DblClick(int g, int col, int row) override;
};
