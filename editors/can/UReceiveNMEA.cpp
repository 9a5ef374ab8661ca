/*
 * Sets up the NMEA 2000 receive grid for the generic row-list editor and checks its capture rules.
 * The constructor hands the spec to the base class, and Controllo_Dati passes the table with its
 * column numbers to the shared capture check, so both must agree on the column order.
 */
#include "editors/can/UReceiveNMEA.h"

#include "shell/Headless.h"
#include "shell/UComon.h"

namespace tvk {

namespace {

ListEditorSpec receive_nmea_spec() {
    ListEditorSpec s;
    s.gridName = "sga";
    s.ruleRows = 62;
    s.keyCol = 1;
    s.root = "Receive_NMEA_2000";
    s.file = &File_NMEA_Rec_Frames;
    s.textBase = 4100;
    s.deleteText = 4143;
    s.clientWidth = 810;
    s.columns = {Fixed_Column(40),
                 Text_Column(80, "PGN"),
                 Text_Column(95, "SA"),
                 Check_Column(113, "TP"),
                 Check_Column(73, "FP"),
                 Text_Column(65, "TP_Start"),
                 Text_Column(50, "TP_NByte"),
                 Check_Column(74, "Delete"),
                 Text_Column(195, "Mnemonic")};
    return s;
}

}  // namespace

ReceiveNMEAEditor::ReceiveNMEAEditor() : RowListEditor(receive_nmea_spec()) {}

bool ReceiveNMEAEditor::Controllo_Dati() {
    // No data page column exists here, so the PGN cell holds all 17 bits, up to 0x1FFFF (131071).
    const CaptureSpec s{.colPGN = 1, .colSA = 2, .colTP = 3, .colFP = 4, .colStart = 5, .colNByte = 6,
                        .pgnMax = 0x1FFFF, .saMax = 239, .budget = NUM_BYTE_IN, .txtPrefix = Prefix_Text()};
    const std::string err = First_Capture_Error(table(), List_End(), s);
    return err.empty() || fail(err);
}

TVK_HEADLESS_CHECK(TFReceiveNMEA, headless::Check_Editor<ReceiveNMEAEditor>);

}  // namespace tvk
