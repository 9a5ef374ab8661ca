/*
 * Gives the shared row-list editor its description of the DeviceNet slave grid and adds the range
 * check of the three numeric columns. The check walks the rows before the end of the list and
 * stops at the first bad cell.
 */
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
    int placeable;      // the most that can be placed, with its message; 0: no such bound
    int placeableText;
};

constexpr int Text_In_Beyond_Array = 3128;
constexpr int Text_Out_Beyond_Array = 3129;

}  // namespace

DNetEditor::DNetEditor() : RowListEditor(dnet_spec()) {}

bool DNetEditor::Controllo_dati() {
    // ID, Num Byte In and Num Byte Out, each with its message after the prefix.
    static const FieldRule fields[] = {{1, DNet_Max_ID, 0, 0},
                                       {2, DNet_Max_Bytes, DNet_Exchange_Bytes, Text_In_Beyond_Array},
                                       {3, DNet_Max_Bytes, DNet_Exchange_Bytes, Text_Out_Beyond_Array}};
    const CellTable& t = table();
    const int end = List_End();
    for (int r = 1; r < end; ++r) {
        for (int f = 0; f < 3; ++f) {
            const int v = Str_To_Int(t.cell(fields[f].col, r), -1);
            // The fallback -1 makes text that is not a number fail like a negative one. The
            // message number is counted from f, so the order of fields must follow the order of
            // the texts.
            if (v < 0 || v > fields[f].max) return row_error(T(Prefix_Text()), r, T(Prefix_Text() + 1 + f));
            // Tells a number that is too big to place from one out of range: 1500 input bytes pass
            // the 65535 limit but exceed 1440.
            if (fields[f].placeable && v > fields[f].placeable) return row_error(T(Prefix_Text()), r, T(fields[f].placeableText));
        }
    }
    return true;
}

TVK_HEADLESS_CHECK(TFDNet, headless::Check_Editor<DNetEditor>);

}  // namespace tvk
