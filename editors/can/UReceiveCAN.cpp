/*
 * Sets up the shared CAN frame window for received frames, with a TimeOut column as its own timing
 * data, and supplies its texts and the check of that column.
 */
#include "editors/can/UReceiveCAN.h"

#include "shell/Headless.h"
#include "shell/UComon.h"

namespace tvk {

namespace {

CANFrameWindow receive_window() {
    CANFrameWindow w{"ACG_CAN_Receive", "Receive_Frames", &File_CAN_Rec_Frames, 1010, 2658, std::nullopt,
                     {Timing_Column(75, CellKind::Text, "TimeOut", "0")}, 185, Receive_CAN_Bound,
                     2644, 2645, 2646, 2647, 2649, 2650, 2651};
    return w;
}

}  // namespace

// Within the constructor this call runs the Set_Lang of this class, so the texts are set as soon
// as the editor exists.
ReceiveCAN_Editor::ReceiveCAN_Editor() : CANFrameEditor(receive_window()) { Set_Lang(); }

void ReceiveCAN_Editor::Set_Lang() {
    set_standard_texts(2600, 2601, 2602, 2623);
    std::vector<int> headers;
    for (int i = 2608; i <= 2622; ++i) headers.push_back(i);
    // 2633 lies in the block but is not a hint of this window.
    std::vector<int> hints = {2629, 2630, 2631, 2632};
    // Resumes after the gap: four hints before it and ten here make 14, beside 15 headers.
    for (int i = 2634; i <= 2643; ++i) hints.push_back(i);
    set_headers(0, headers, hints);
}

bool ReceiveCAN_Editor::Check_Timing(const CellTable& t, int row) {
    return check_time(t, RecCAN_Col_TimeOut, row, 2648);
}

TVK_HEADLESS_CHECK(TFReceiveCAN, headless::Check_Editor<ReceiveCAN_Editor>);

}  // namespace tvk
