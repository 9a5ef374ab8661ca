/*
 * Defines the table in which IEC 61850 variables are edited and checks its rows. variables_spec
 * describes the columns and the file for the RowListEditor base class, Set_Lang supplies the
 * column texts, and Controllo_dati runs check_rule on the enabled rows. Cells are looked up
 * through Col by attribute name, so the names in the checks must match those in variables_spec.
 */
#include "editors/network/UIEC61850_Variables.h"

#include "shell/Converters.h"
#include "shell/Headless.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

#include <cstdint>

namespace tvk {

namespace {

// The header and hint texts of a column (they do not follow each other in column order).
struct ColumnTexts {
    int header;
    // -1 marks a column without a hint.
    int hint;
};

// One entry per column of variables_spec, in the same order, starting with the fixed column; a
// column added there needs its entry here.
const ColumnTexts Texts[] = {
    {.header = 3514, .hint = -1},   {.header = 3515, .hint = 3522}, {.header = 3516, .hint = 3523},
    {.header = 3517, .hint = 3524}, {.header = 3518, .hint = 3525}, {.header = 3519, .hint = 3526},
    {.header = 3520, .hint = 3527}, {.header = 3532, .hint = 3535}, {.header = 3533, .hint = 3536},
    {.header = 3534, .hint = 3537}, {.header = 3542, .hint = 3544}, {.header = 3543, .hint = 3545},
    {.header = 3521, .hint = 3528},
};

constexpr int Text_Caption = 3500, Text_Prefix = 3529, Text_Position = 3530, Text_Delete = 3531,
              Text_Start_Bit = 3538, Text_Conversion = 3539, Text_Factor = 3540, Text_Length = 3541;

ListEditorSpec variables_spec() {
    static const ItemList types = Make_Items({"Int", "Float", "Digital (Bit)"});
    static const ItemList conversions = Make_Items({"None", "Int to Float", "Float to Int"});
    static const ItemList factors = Make_Items({"None"});
    ListColumn enable = Check_Column(50, "Enable");
    enable.def = "Y";  // a row read without Enable is enabled
    ListEditorSpec s;
    s.gridName = "ACG";
    s.ruleRows = IEC61850_Variables::Rules;
    // Column numbers count the fixed column as 0, so 1 is Enable and 2 is Name. Both must be
    // adapted if columns are moved in front of them.
    s.keyCol = 2;
    s.enableCol = 1;
    s.keyEnd = KeyEnd::Blank;
    s.root = "IEC61850_Variables";
    s.file = &File_IEC61850_Variables;
    s.textBase = Text_Caption;
    s.deleteText = Text_Delete;
    s.clientWidth = 1155;
    s.clientHeight = 337;
    s.columns = {Fixed_Column(40),
                 enable,
                 Text_Column(200, "Name"),
                 Combo_Column(100, "Type", types),
                 Text_Column(60, "Length"),
                 Check_Column(70, "ReadOnly"),
                 Text_Column(70, "Position"),
                 Combo_Column(70, "StartBit", Position_Range_Items(0, 7)),
                 Combo_Column(100, "Conversion", conversions),
                 Edit_Combo_Column(90, "MultiplicationFactor", factors),
                 Check_Column(50, "Swap"),
                 Check_Column(70, "SwapWord"),
                 Text_Column(200, "Mnemonic")};
    return s;
}

}  // namespace

IEC61850_Variables::IEC61850_Variables() : RowListEditor(variables_spec()) {}

int IEC61850_Variables::Col(int, const char* attr) const {
    const auto& cols = spec().columns;
    // Starts at 1 because column 0 is the fixed one. A name that matches no column gives -1.
    for (size_t c = 1; c < cols.size(); ++c)
        if (cols[c].attr == attr) return static_cast<int>(c);
    return -1;
}

void IEC61850_Variables::Set_Lang() {
    const int b = Text_Caption;
    set_block_texts(b);
    std::vector<int> headers, hints;
    for (const ColumnTexts& t : Texts) {
        headers.push_back(t.header);
        // Columns without a hint are left out, so the hints list is one shorter than the headers
        // list.
        if (t.hint >= 0) hints.push_back(t.hint);
    }
    set_headers(0, headers, hints);
}

bool IEC61850_Variables::Controllo_dati() {
    const char separator = Get_Decimal_Separator();
    const CellTable& t = table();
    const int end = List_End();
    for (int r = 1; r < end; ++r) {
        // Rows that are not enabled are skipped, so they may stay incomplete. The first enabled
        // row that fails ends the check.
        if (!t.is_checked(1, r)) continue;
        if (!check_rule(r, separator)) return false;
    }
    return true;
}

bool IEC61850_Variables::check_rule(int r, char separator) {
    const CellTable& t = table();
    auto bad = [&](int msg, const std::string& tail = std::string()) { return row_error(T(Text_Prefix), r, T(msg) + tail); };
    // The fallback -1 lies outside the range tested next, so it is refused like any wrong length.
    const std::int64_t length = Str_To_Int64(t.cell(Col(0, "Length"), r), -1);
    if (length < 1 || length > 4) return bad(Text_Length);
    // The whole value lies inside the exchange array: the last position that fits depends on its length.
    const std::int64_t position = Str_To_Int64(t.cell(Col(0, "Position"), r), -1);
    // With length 4 the last position is NByte_IN - 4, and the value then covers the bytes up to
    // NByte_IN - 1. The limit is appended to the message so the user sees it.
    const std::int64_t last = NByte_IN - length;
    if (position < 0 || position > last) return bad(Text_Position, std::to_string(last));
    // A start bit is demanded only of the bit type; the other types may leave it blank.
    if (t.cell(Col(0, "Type"), r) == "Digital (Bit)" && Trim(t.cell(Col(0, "StartBit"), r)).empty())
        return bad(Text_Start_Bit);
    if (Trim(t.cell(Col(0, "Conversion"), r)).empty()) return bad(Text_Conversion);
    const std::string& factor = t.cell(Col(0, "MultiplicationFactor"), r);
    float value = 0;
    // "None" is accepted in any case and with blanks around it. Other texts must convert with the
    // given decimal separator; the converted number itself is not used.
    if (Upper(Trim(factor)) != "NONE" && !Conv_Str_To_Float(factor, separator, value)) return bad(Text_Factor);
    return true;
}

TVK_HEADLESS_CHECK(TFIEC61850_Variables, headless::Check_Editor<IEC61850_Variables>);

}  // namespace tvk
