#include "editors/can/UTransmitCAN.h"

#include "shell/UComon.h"
#include "shell/ULanguage.h"

namespace tvk {

namespace {

CANFrameMessages Transmit_Messages() { return {2747, 2748, 2749, 2750, 2752, 2753, 2754}; }

CANColumn timing(CellKind kind, int width) {
    ColumnSpec c;
    c.kind = kind;
    c.width = width;
    return {c, CAN_Timing_Color};
}

std::vector<CANColumn> Transmit_Timing() {
    return {timing(CellKind::Check, 65), timing(CellKind::Check, 50), timing(CellKind::Check, 55),
            timing(CellKind::Text, 70)};
}

}  // namespace

TransmitCAN_Editor::TransmitCAN_Editor()
    : CANFrameEditor("ACG_CAN_Transmit", "Transmit_Frames", Transmit_Timing(), 110, Transmit_CAN_Bound,
                     Transmit_Messages(), 2761) {
    clientWidth = 1100;
    Set_Lang();
}

void TransmitCAN_Editor::Set_Lang() {
    set_standard_texts(2700, 2701, {2702, 2703, 2704, 2705, 2706, 2707}, {2725, 2726, 2727, 2728, 2729, 2730});
    std::vector<int> headers = {2708, 2709, 2710, 2711, 2712, 2713, 2762, 2714, 2715};
    for (int i = 2716; i <= 2724; ++i) headers.push_back(i);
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

std::filesystem::path TransmitCAN_Editor::File() const { return File_CAN_Send_Frames; }

void TransmitCAN_Editor::Set_Bounds() {
    Hard_Type = 1;
    CANFrameEditor::Set_Bounds();
    Set_Hints();
}

bool TransmitCAN_Editor::Check_Timing(const CellTable& t, int row) {
    if (Hard_Type != 1 || !t.flag(SendCAN_Col_OnTimer, row)) return true;
    return check_time(t, SendCAN_Col_Time, row, 2751);
}

std::vector<AttrBinding> TransmitCAN_Editor::Bindings() const {
    std::vector<AttrBinding> b = Leading_Bindings(CAN_Type == 0 ? CAN_Type_11_Bit : CAN_Type_29_Bit);
    b.push_back({SendCAN_Col_OnChange, "OnChange", true, Send_Type != 0 ? "N" : "Y"});
    b.push_back({SendCAN_Col_OnCMD, "OnCMD", true, "N"});
    b.push_back({SendCAN_Col_OnTimer, "OnTimer", true, Send_Type == 1 ? "Y" : "N"});
    b.push_back({SendCAN_Col_Time, "Time", true, std::nullopt});
    auto bytes = Byte_Bindings();
    b.insert(b.end(), bytes.begin(), bytes.end());
    return b;
}

// A timed rule without a period gets Send_Time; the rows are taken as the common reader takes them.
void TransmitCAN_Editor::After_Load(pugi::xml_node root) {
    CellTable& t = table();
    int r = 1;
    for (pugi::xml_node n = root.first_child(); n && r < t.RowCount(); n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        if (!n.attribute("Time") && t.cell(SendCAN_Col_OnTimer, r) == "Y") t.set(SendCAN_Col_Time, r, std::to_string(Send_Time));
        ++r;
    }
}

}  // namespace tvk
