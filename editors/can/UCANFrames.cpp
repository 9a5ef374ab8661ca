#include "editors/can/UCANFrames.h"

#include "platform/Xml.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

namespace tvk {

namespace {

constexpr std::uint32_t Enable_Color = 0xFFD8B0;    // RGB(255, 216, 176)
constexpr std::uint32_t Frame_Color = 0xE0FAFE;     // RGB(224, 250, 254)
constexpr std::uint32_t Position_Color = 0xFCD6F4;  // RGB(252, 214, 244)

ColumnSpec col(CellKind kind, int width, ItemList items = nullptr) {
    ColumnSpec c;
    c.kind = kind;
    c.width = width;
    c.items = std::move(items);
    return c;
}

}  // namespace

bool CAN_Type_Is_11_Bit(const std::string& typeText) { return Trim(typeText) == CAN_Type_11_Bit; }

CANFrameEditor::CANFrameEditor(const char* gridName, const char* rootName, const std::vector<CANColumn>& timing,
                               int mnemonicWidth, int bound, CANFrameMessages messages, int deleteIdx)
    : firstByteCol_(5 + static_cast<int>(timing.size())), bound_(bound), msgs_(messages), root_(rootName) {
    std::vector<CANColumn> cols = {{col(CellKind::Text, 40), 0},
                                   {col(CellKind::Check, 50), Enable_Color},
                                   {col(CellKind::Text, 90), Frame_Color},
                                   {col(CellKind::Combo, 90, Make_Items({CAN_Type_11_Bit, CAN_Type_29_Bit})), Frame_Color},
                                   {col(CellKind::Text, 70), Frame_Color}};
    cols.insert(cols.end(), timing.begin(), timing.end());
    for (int k = 0; k < 8; ++k) cols.push_back({col(CellKind::Combo, 48), Position_Color});
    cols.push_back({col(CellKind::Text, mnemonicWidth), 0});

    std::vector<ColumnSpec> specs;
    for (const auto& c : cols) specs.push_back(c.spec);
    GridDef g;
    g.name = gridName;
    g.table = CellTable(CAN_Frame_Rules + 1, specs);
    g.enableCol = CAN_Col_Enable;
    g.keyCol = CAN_Col_COBID;
    g.deleteTextIndex = deleteIdx;
    for (size_t c = 0; c < cols.size(); ++c)
        if (cols[c].color) g.table.set_column_color(static_cast<int>(c), cols[c].color);
    grids.push_back(std::move(g));
    clientHeight = 337;
}

void CANFrameEditor::Set_Bounds() {
    MAX_Byte = bound_;
    ItemList positions = Position_Items(MAX_Byte);
    for (int k = 0; k < 8; ++k) table().column(firstByteCol_ + k).items = positions;
}

bool CANFrameEditor::rule_error(int row, const std::string& message) const {
    return row_error(T(msgs_.prefix), row, message);
}

bool CANFrameEditor::check_time(const CellTable& t, int c, int row, int msgIdx) const {
    int ms = Str_To_Int(t.cell(c, row), -1);
    if (ms < 0 || ms > Max_CAN_Time_Ms) return rule_error(row, T(msgIdx));
    return true;
}

bool CANFrameEditor::check_identifier(const CellTable& t, int row) const {
    int id = Str_To_Int(t.cell(CAN_Col_COBID, row), -1);
    if (CAN_Type_Is_11_Bit(t.cell(CAN_Col_Type, row))) {
        if (id < 0 || id > Max_COBID_11_Bit) return rule_error(row, T(msgs_.cobid11));
    } else if (id < 0 || id > Max_COBID_29_Bit) {
        return rule_error(row, T(msgs_.cobid29));
    }
    return true;
}

bool CANFrameEditor::check_positions(const CellTable& t, int row, int dim) const {
    for (int k = 1; k <= dim; ++k) {
        const std::string& text = t.cell(firstByteCol_ + k - 1, row);
        std::string trimmed = Trim(text);
        if (trimmed.empty() || trimmed == "None") continue;
        int pos = Str_To_Int(text, -1);
        if (pos >= 0 && pos <= MAX_Byte - 1) continue;
        int msg = k == 1 ? msgs_.byte1 : msgs_.byte2 + (k - 2);
        return rule_error(row, T(msg) + std::to_string(MAX_Byte - 1) + T(msgs_.byteSuffix));
    }
    return true;
}

bool CANFrameEditor::Controllo_dati() {
    const CellTable& t = table();
    for (int r = 1; r < t.RowCount(); ++r) {
        if (Trim(t.cell(CAN_Col_COBID, r)).empty()) return true;
        if (!t.flag(CAN_Col_Enable, r)) continue;
        if (!check_identifier(t, r)) return false;
        int dim = Str_To_Int(t.cell(CAN_Col_Dim, r), -1);
        if (dim < 1 || dim > 8) return rule_error(r, T(msgs_.dimension));
        if (!Check_Timing(t, r)) return false;
        if (!check_positions(t, r, dim)) return false;
    }
    return true;
}

std::vector<AttrBinding> CANFrameEditor::Leading_Bindings(std::optional<std::string> typeDefault) {
    return {{CAN_Col_Enable, "Enable", true, "Y"},
            {CAN_Col_COBID, "COBID", true, std::nullopt},
            {CAN_Col_Type, "CAN_Type", true, std::move(typeDefault)},
            {CAN_Col_Dim, "Dim", true, std::nullopt}};
}

std::vector<AttrBinding> CANFrameEditor::Byte_Bindings() const {
    std::vector<AttrBinding> b;
    for (int k = 1; k <= 8; ++k) b.push_back({firstByteCol_ + k - 1, "Byte" + std::to_string(k), true, std::nullopt});
    b.push_back({Mnemonic_Col(), "Mnemonic", true, ""});
    return b;
}

void CANFrameEditor::Load() {
    pugi::xml_document doc;
    if (load_project(doc, File()) == LoadResult::Missing) return;
    pugi::xml_node root = xml::first_node(doc);
    read_rows(root, table(), Bindings());
    After_Load(root);
}

void CANFrameEditor::Save() {
    ProjectWriter w(root_, CAN_File_Version);
    write_rows(w.root(), table(), CAN_Col_COBID, Bindings());
    w.save(File());
}

}  // namespace tvk
