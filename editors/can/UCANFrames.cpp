/*
 * Builds the grid description of a CAN frame window and checks its rules. The constructor turns a
 * CANFrameWindow into columns, Set_Bounds later fills the position lists, and Controllo_dati walks
 * the enabled rows through identifier, length, timing and positions, stopping at the first
 * message. The derived window supplies its timing columns and their test, Check_Timing.
 */
#include "editors/can/UCANFrames.h"

#include "shell/UComon.h"
#include "shell/ULanguage.h"

namespace tvk {

namespace {

constexpr std::uint32_t Enable_Color = 0xFFD8B0;    // RGB(255, 216, 176)
constexpr std::uint32_t Frame_Color = 0xE0FAFE;     // RGB(224, 250, 254)
constexpr std::uint32_t Position_Color = 0xFCD6F4;  // RGB(252, 214, 244)

ListColumn colored(ListColumn c, std::uint32_t rgb) {
    c.color = rgb;
    return c;
}

ListEditorSpec frame_spec(const CANFrameWindow& w) {
    ListEditorSpec s;
    s.gridName = w.gridName;
    s.ruleRows = CAN_Frame_Rules;
    s.keyCol = CAN_Col_COBID;
    s.enableCol = CAN_Col_Enable;
    s.keyEnd = KeyEnd::Blank;
    s.root = w.root;
    s.file = w.file;
    s.deleteText = w.deleteText;
    s.clientWidth = w.clientWidth;
    s.columns = {Fixed_Column(40),
                 colored({50, CellKind::Check, "Enable", "Y"}, Enable_Color),
                 colored(Text_Column(90, "COBID"), Frame_Color),
                 colored({90, CellKind::Combo, "CAN_Type", w.typeDefault, Make_Items({CAN_Type_11_Bit, CAN_Type_29_Bit})},
                         Frame_Color),
                 colored(Text_Column(70, "Dim"), Frame_Color)};
    // Order matters here: five fixed columns, the timing columns, eight byte columns, then the
    // mnemonic. firstByteCol_ and Mnemonic_Col count on it: two timing columns put Byte1 in column
    // 7 and the mnemonic in column 15.
    s.columns.insert(s.columns.end(), w.timing.begin(), w.timing.end());
    // The position lists follow the window's bound; they are set at every show.
    for (int k = 1; k <= 8; ++k) s.columns.push_back(colored(Combo_Column(48, "Byte" + std::to_string(k), nullptr), Position_Color));
    s.columns.push_back(Text_Column(w.mnemonicWidth, "Mnemonic", ""));
    return s;
}

}  // namespace

bool CAN_Type_Is_11_Bit(const std::string& typeText) { return Trim(typeText) == CAN_Type_11_Bit; }

ListColumn Timing_Column(int width, CellKind kind, std::string attr, std::optional<std::string> def) {
    return colored({width, kind, std::move(attr), std::move(def)}, CAN_Timing_Color);
}

CANFrameEditor::CANFrameEditor(const CANFrameWindow& w)
    : RowListEditor(frame_spec(w)), firstByteCol_(5 + static_cast<int>(w.timing.size())), w_(w) {}

// Has to run before a check, because MAX_Byte is 0 until then and no numeric position would pass.
void CANFrameEditor::Set_Bounds() {
    MAX_Byte = w_.bound;
    ItemList positions = Position_Items(MAX_Byte);
    for (int k = 0; k < 8; ++k) table().column(firstByteCol_ + k).items = positions;
}

bool CANFrameEditor::rule_error(int row, const std::string& message) const {
    return row_error(T(w_.prefix), row, message);
}

bool CANFrameEditor::check_time(const CellTable& t, int c, int row, int msgIdx) const {
    int ms = Str_To_Int(t.cell(c, row), -1);
    if (ms < 0 || ms > Max_CAN_Time_Ms) return rule_error(row, T(msgIdx));
    return true;
}

// The format picks the limit: 2048 fails as an 11-bit identifier but passes as a 29-bit one. A
// cell that is no number reads as -1 and fails in both.
bool CANFrameEditor::check_identifier(const CellTable& t, int row) const {
    int id = Str_To_Int(t.cell(CAN_Col_COBID, row), -1);
    if (CAN_Type_Is_11_Bit(t.cell(CAN_Col_Type, row))) {
        if (id < 0 || id > Max_COBID_11_Bit) return rule_error(row, T(w_.cobid11));
    } else if (id < 0 || id > Max_COBID_29_Bit) {
        return rule_error(row, T(w_.cobid29));
    }
    return true;
}

// Looks at the first dim bytes only, so leftovers in later cells do no harm. A blank cell or
// "None" leaves the byte without a position.
bool CANFrameEditor::check_positions(const CellTable& t, int row, int dim) const {
    for (int k = 1; k <= dim; ++k) {
        const std::string& text = t.cell(firstByteCol_ + k - 1, row);
        std::string trimmed = Trim(text);
        if (trimmed.empty() || trimmed == "None") continue;
        int pos = Str_To_Int(text, -1);
        if (pos >= 0 && pos <= MAX_Byte - 1) continue;
        // Byte1 has a text index of its own, while the others run on from byte2: k = 4 gives byte2
        // + 2.
        int msg = k == 1 ? w_.byte1 : w_.byte2 + (k - 2);
        return rule_error(row, T(msg) + std::to_string(MAX_Byte - 1) + T(w_.byteSuffix));
    }
    return true;
}

bool CANFrameEditor::Controllo_dati() {
    const CellTable& t = table();
    const int end = List_End();
    for (int r = 1; r < end; ++r) {
        if (!t.flag(CAN_Col_Enable, r)) continue;
        if (!check_identifier(t, r)) return false;
        int dim = Str_To_Int(t.cell(CAN_Col_Dim, r), -1);
        // Must come before check_positions, which uses dim to step through the eight byte columns
        // and would run into the columns behind them with a larger value.
        if (dim < 1 || dim > 8) return rule_error(r, T(w_.dimension));
        if (!Check_Timing(t, r)) return false;
        if (!check_positions(t, r, dim)) return false;
    }
    return true;
}

}  // namespace tvk
