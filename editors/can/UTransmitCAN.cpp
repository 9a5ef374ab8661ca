/*
 * Sets up the grid of CAN send frames and adds what sending needs to the common frame editor: the
 * event columns, their texts, the period check and a default period after loading. Hard_Type
 * switches the period check on, and Set_Bounds sets it.
 */
#include "editors/can/UTransmitCAN.h"

#include "shell/Headless.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

namespace tvk {

namespace {

CANFrameWindow transmit_window() {
    // With Default_Send_Type 0 the defaults are OnChange Y, OnCMD N and OnTimer N; Time gets no
    // default here.
    std::vector<ListColumn> timing = {
        Timing_Column(65, CellKind::Check, "OnChange", Default_Send_Type != 0 ? "N" : "Y"),
        Timing_Column(50, CellKind::Check, "OnCMD", "N"),
        Timing_Column(55, CellKind::Check, "OnTimer", Default_Send_Type == 1 ? "Y" : "N"),
        Timing_Column(70, CellKind::Text, "Time", std::nullopt)};
    CANFrameWindow w{"ACG_CAN_Transmit", "Transmit_Frames", &File_CAN_Send_Frames, 1100, 2761,
                     Default_CAN_Type == 0 ? CAN_Type_11_Bit : CAN_Type_29_Bit, timing, 110, Transmit_CAN_Bound,
                     2747, 2748, 2749, 2750, 2752, 2753, 2754};
    return w;
}

}  // namespace

// The base constructor cannot reach this override of Set_Lang, so it is called here.
TransmitCAN_Editor::TransmitCAN_Editor() : CANFrameEditor(transmit_window()) { Set_Lang(); }

void TransmitCAN_Editor::Set_Lang() {
    set_standard_texts(2700, 2701, 2702, 2725);
    // Text 2762 lies out of sequence because it belongs to column 6, OnCMD.
    std::vector<int> headers = {2708, 2709, 2710, 2711, 2712, 2713, 2762, 2714, 2715};
    for (int i = 2716; i <= 2724; ++i) headers.push_back(i);
    // The hint list passed here is empty, so Set_Hints has to follow.
    set_headers(0, headers, {});
    Set_Hints();
}

// The OnCMD column's header hint lies after the block's messages.
void TransmitCAN_Editor::Set_Hints() {
    std::vector<std::string>& hints = Hint_TransmitCAN();
    hints.clear();
    for (int i = 2731; i <= 2735; ++i) hints.push_back(T(i));
    hints.push_back(T(2763));
    for (int i = 2736; i <= 2746; ++i) hints.push_back(T(i));
}

void TransmitCAN_Editor::Set_Bounds() {
    Hard_Type = 1;
    CANFrameEditor::Set_Bounds();
    Set_Hints();
}

bool TransmitCAN_Editor::Check_Timing(const CellTable& t, int row) {
    // Rows without OnTimer pass whatever their Time cell holds.
    if (Hard_Type != 1 || !t.flag(SendCAN_Col_OnTimer, row)) return true;
    return check_time(t, SendCAN_Col_Time, row, 2751);
}

// A timed rule without a period gets Send_Time; the rows are taken as the common reader takes them.
void TransmitCAN_Editor::Loaded(pugi::xml_node root) {
    CellTable& t = table();
    int r = 1;
    for (pugi::xml_node n = root.first_child(); n && r < t.RowCount(); n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        // The test is for the attribute's presence, so a Time that is present but empty is left
        // alone.
        if (!n.attribute("Time") && t.is_checked(SendCAN_Col_OnTimer, r)) t.set(SendCAN_Col_Time, r, std::to_string(Send_Time));
        ++r;
    }
}

TVK_HEADLESS_CHECK(TFTransmitCAN, headless::Check_Editor<TransmitCAN_Editor>);

}  // namespace tvk
