/*
 * Sets up the NMEA 2000 send grid for the generic row-list editor and checks its rows with the
 * shared send rules. The spec fixes the column order, and Controllo_Dati names the columns by
 * number, so a column that is added or moved must be followed in both places.
 */
#include "editors/can/UTransmitNMEA.h"

#include "shell/Headless.h"
#include "shell/UComon.h"

namespace tvk {

namespace {

ListEditorSpec transmit_nmea_spec() {
    ListEditorSpec s;
    s.gridName = "sga";
    s.ruleRows = 62;
    s.keyCol = 2;
    s.root = "Receive_NMEA_2000";  // the send file carries the receive file's root name
    s.file = &File_NMEA_Send_Frames;
    s.textBase = 4200;
    s.deleteText = 4242;
    s.clientWidth = 810;
    s.columns = {Fixed_Column(40),
                 Text_Column(50, "Priority"),
                 Text_Column(75, "PGN"),
                 Text_Column(95, "SA"),
                 Check_Column(75, "FP"),
                 Text_Column(60, "TP_NByte"),
                 Check_Column(55, "On_Request"),
                 Check_Column(80, "On_Data_Change"),
                 Check_Column(64, "On_Timer"),
                 Text_Column(75, "SendTimer"),
                 Text_Column(116, "Mnemonic")};
    return s;
}

}  // namespace

TransmitNMEAEditor::TransmitNMEAEditor() : RowListEditor(transmit_nmea_spec()) {}

bool TransmitNMEAEditor::Controllo_Dati() {
    // Column 4, FP, lies between SA and the size, hence colNByte is 5. A size of 0 is accepted
    // here, and there is no data page column to name.
    const SendSpec s{.colPriority = 1, .colPGN = 2, .colSA = 3, .colNByte = 5, .colOnTimer = 8, .colTimer = 9,
                     .pgnMax = 0x1FFFF, .saMax = 239, .nByteMin = 0, .budget = NUM_BYTE_OUT, .txtPrefix = Prefix_Text()};
    const std::string err = First_Send_Error(table(), List_End(), s);
    return err.empty() || fail(err);
}

TVK_HEADLESS_CHECK(TFTransmitNMEA, headless::Check_Editor<TransmitNMEAEditor>);

}  // namespace tvk
