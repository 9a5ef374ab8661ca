/*
 * Describes the J1939 receive grid to the generic row-list editor and supplies the check on its
 * rules. The spec fixes the columns, and Controllo_Dati reads the same table by column number, so
 * the column order in the spec and the numbers in CaptureSpec must change together.
 */
#include "editors/can/UReceiveJ1939.h"

#include "shell/Headless.h"
#include "shell/UComon.h"

namespace tvk {

namespace {

ListEditorSpec receive_j1939_spec() {
    ListEditorSpec s;
    s.gridName = "sga";
    s.ruleRows = 512;
    s.keyCol = 2;
    s.root = "Receive_J1939";
    s.file = &File_J1939_Rec_Frames;
    s.textBase = 3700;
    s.deleteText = 3747;
    s.clientWidth = 876;
    s.columns = {Fixed_Column(40),
                 Combo_Column(65, "DP", Data_Page_Items()),
                 Text_Column(85, "PGN"),
                 Text_Column(95, "SA"),
                 Check_Column(113, "TP"),
                 Text_Column(65, "TP_Start"),
                 Text_Column(55, "TP_NByte"),
                 Check_Column(75, "Delete"),
                 Check_Column(75, "OnRequest"),
                 Text_Column(65, "OnReq_Time", "1000"),
                 Text_Column(120, "Mnemonic")};
    return s;
}

}  // namespace

ReceiveJ1939Editor::ReceiveJ1939Editor() : RowListEditor(receive_j1939_spec()) {}

bool ReceiveJ1939Editor::Controllo_Dati() {
    // Column 0 is the fixed one, so DP is 1. pgnMax is 16 bits because the data page, bit 17 of a
    // J1939 PGN, has its own column.
    const CaptureSpec s{.colDataPage = 1, .colPGN = 2, .colSA = 3, .colTP = 4, .colStart = 5, .colNByte = 6,
                        .colOnRequest = 8, .colTime = 9, .pgnMax = 0xFFFF, .saMax = 239, .budget = NUM_BYTE_IN,
                        .txtPrefix = Prefix_Text()};
    // An empty text means that the rows passed; otherwise fail gets the message.
    const std::string err = First_Capture_Error(table(), List_End(), s);
    return err.empty() || fail(err);
}

TVK_HEADLESS_CHECK(TFReceiveJ1939, headless::Check_Editor<ReceiveJ1939Editor>);

}  // namespace tvk
