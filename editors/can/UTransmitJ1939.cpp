/*
 * Sets up the J1939 send grid, completes rows after loading and checks them with the shared send
 * rules. Loaded works on cells that are already in the table, filling an empty size and turning an
 * old send type into the three event flags. The column numbers in the enum and in SendSpec must
 * follow the order of the spec's columns.
 */
#include "editors/can/UTransmitJ1939.h"

#include "shell/Headless.h"
#include "shell/UComon.h"

namespace tvk {

namespace {

enum { Col_NByte = 5, Col_Request = 6, Col_Data_Change = 7, Col_On_Timer = 8 };

ListEditorSpec transmit_j1939_spec() {
    ListEditorSpec s;
    s.gridName = "sga";
    s.ruleRows = 512;
    s.keyCol = 3;
    s.root = "Transmit_J1939";
    s.file = &File_J1939_Send_Frames;
    s.textBase = 3800;
    s.deleteText = 3843;
    s.clientWidth = 800;
    s.columns = {Fixed_Column(40),
                 Text_Column(50, "Priority"),
                 Combo_Column(65, "DP", Data_Page_Items()),
                 Text_Column(85, "PGN"),
                 Text_Column(95, "SA"),
                 Text_Column(60, "TP_NByte"),
                 Check_Column(55, "On_Request"),
                 Check_Column(80, "On_Data_Change"),
                 Check_Column(60, "On_Timer"),
                 Text_Column(70, "SendTimer"),
                 Text_Column(115, "Mnemonic")};
    return s;
}

// The older form names one send event per row; a request is not among those it can name.
void apply_legacy_send_type(CellTable& t, int r, const std::string& type) {
    // All three flags are cleared first, so at most one is set afterwards and an unknown type
    // leaves the row with none. Case does not matter: "On Timer" sets On_Timer alone.
    t.set(Col_Request, r, "N");
    t.set(Col_Data_Change, r, "N");
    t.set(Col_On_Timer, r, "N");
    const std::string upper = Upper(type);
    if (upper == "ON DATA CHANGE") t.set(Col_Data_Change, r, "Y");
    else if (upper == "ON TIMER") t.set(Col_On_Timer, r, "Y");
}

}  // namespace

TransmitJ1939Editor::TransmitJ1939Editor() : RowListEditor(transmit_j1939_spec()) {}

void TransmitJ1939Editor::Loaded(pugi::xml_node root) {
    CellTable& t = table();
    int r = 1;
    // r counts elements only, so comments or text between them do not shift the rows; the walk
    // ends when the table is full.
    for (pugi::xml_node n = root.first_child(); n && r < t.RowCount(); n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        if (t.cell(Col_NByte, r).empty()) t.set(Col_NByte, r, "8");
        // Rows without T_Type keep the flags they already have.
        if (pugi::xml_attribute type = n.attribute("T_Type")) apply_legacy_send_type(t, r, type.value());
        ++r;
    }
}

bool TransmitJ1939Editor::Controllo_Dati() {
    // This grid accepts source addresses up to 255 and needs at least one data byte per frame.
    const SendSpec s{.colPriority = 1, .colDataPage = 2, .colPGN = 3, .colSA = 4, .colNByte = Col_NByte,
                     .colOnTimer = Col_On_Timer, .colTimer = 9, .pgnMax = 0x1FFFF, .saMax = 255, .nByteMin = 1,
                     .budget = NUM_BYTE_OUT, .txtPrefix = Prefix_Text()};
    const std::string err = First_Send_Error(table(), List_End(), s);
    return err.empty() || fail(err);
}

TVK_HEADLESS_CHECK(TFTransmitJ1939, headless::Check_Editor<TransmitJ1939Editor>);

}  // namespace tvk
