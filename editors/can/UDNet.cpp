#include "editors/can/UDNet.h"

#include "shell/Headless.h"
#include "shell/ULanguage.h"
#include "shell/UComon.h"

namespace tvk {

namespace {

ListEditorSpec dnet_spec() {
    ListEditorSpec s;
    s.gridName = "ASG";
    s.ruleRows = DNet_Max_Slaves;
    s.keyCol = 1;
    s.root = "DNET_Net";
    s.file = &File_DNETM_Net;
    s.textBase = 3100;
    s.deleteText = 3127;
    s.guarded = false;
    s.clientWidth = 745;
    s.columns = {Fixed_Column(45),
                 Text_Column(100, "ID"),
                 Text_Column(100, "NB_IN"),
                 Text_Column(100, "NB_OUT"),
                 Text_Column(375, "Mnemonic")};
    return s;
}

struct FieldRule {
    int col;
    int max;
};

}  // namespace

DNetEditor::DNetEditor() : RowListEditor(dnet_spec()) {}

bool DNetEditor::Controllo_dati() {
    // ID, Num Byte In and Num Byte Out, each with its message after the prefix.
    static const FieldRule fields[] = {{1, DNet_Max_ID}, {2, DNet_Max_Bytes}, {3, DNet_Max_Bytes}};
    const CellTable& t = table();
    const int end = List_End();
    for (int r = 1; r < end; ++r) {
        for (int f = 0; f < 3; ++f) {
            const int v = Str_To_Int(t.cell(fields[f].col, r), -1);
            if (v < 0 || v > fields[f].max) return row_error(T(Prefix_Text()), r, T(Prefix_Text() + 1 + f));
        }
    }
    return true;
}

TVK_HEADLESS_CHECK(TFDNet, headless::Check_Editor<DNetEditor>);

}  // namespace tvk
