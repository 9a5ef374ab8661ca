#include "editors/can/UReceiveCAN.h"

#include "shell/UComon.h"
#include "shell/ULanguage.h"

namespace tvk {

namespace {

CANFrameMessages Receive_Messages() { return {2644, 2645, 2646, 2647, 2649, 2650, 2651}; }

std::vector<CANColumn> Receive_Timing() {
    ColumnSpec timeOut;
    timeOut.width = 75;
    return {{timeOut, CAN_Timing_Color}};
}

}  // namespace

ReceiveCAN_Editor::ReceiveCAN_Editor()
    : CANFrameEditor("ACG_CAN_Receive", "Receive_Frames", Receive_Timing(), 185, Receive_CAN_Bound,
                     Receive_Messages(), 2658) {
    clientWidth = 1010;
    Set_Lang();
}

void ReceiveCAN_Editor::Set_Lang() {
    set_standard_texts(2600, 2601, {2602, 2603, 2604, 2605, 2606, 2607}, {2623, 2624, 2625, 2626, 2627, 2628});
    std::vector<int> headers;
    for (int i = 2608; i <= 2622; ++i) headers.push_back(i);
    // 2633 lies in the block but is not a hint of this window.
    std::vector<int> hints = {2629, 2630, 2631, 2632};
    for (int i = 2634; i <= 2643; ++i) hints.push_back(i);
    set_headers(0, headers, hints);
}

std::filesystem::path ReceiveCAN_Editor::File() const { return File_CAN_Rec_Frames; }

bool ReceiveCAN_Editor::Check_Timing(const CellTable& t, int row) {
    return check_time(t, RecCAN_Col_TimeOut, row, 2648);
}

std::vector<AttrBinding> ReceiveCAN_Editor::Bindings() const {
    std::vector<AttrBinding> b = Leading_Bindings(std::nullopt);
    b.push_back({RecCAN_Col_TimeOut, "TimeOut", true, "0"});
    auto bytes = Byte_Bindings();
    b.insert(b.end(), bytes.begin(), bytes.end());
    return b;
}

}  // namespace tvk
