/*
 * Shows the members of a target configuration in a grid and writes the edited values back into the
 * same copy. Table row r stands for member r - 1, so the member list must stay the same between
 * filling the grid and checking it. A value picked from a list goes into TC at once through
 * Combo_Change, while typed numbers stay in their cells until Check_Value has accepted them all.
 * Show and Check_Value need the same separator, or the reals shown may not read back.
 */
#include "editors/fieldbus/UEtherNetIP_Data_Seg.h"

#include "platform/UiServices.h"
#include "shell/Converters.h"
#include "shell/TextFormat.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

namespace tvk {

namespace {

enum DataSegText {
    Txt_Caption = 5500,
    Txt_Header_First = 5506,
    Txt_Int_Range = 5515,
    Txt_Real_Range = 5516,
};

const int Column_Widths[DataSegEditor::Column_Count] = {45, 100, 60, 60, 200, 60, 60, 60, 60};

char separator(char sep) { return sep ? sep : Get_Decimal_Separator(); }

// Row 1 is index 0. The header row and any row past the last member give nullptr, and so does the
// blank row shown for an empty list.
TTC_ParamObj* member(TTargetConfig& tc, int r) {
    if (r < 1 || static_cast<size_t>(r) > tc.ListParamObject.size()) return nullptr;
    return &tc.ListParamObject[static_cast<size_t>(r - 1)];
}

// The column-4 text of a real member as a number.
bool real_value(const std::string& text, char sep, double& v) {
    std::string fixed;
    Fix_Decimal_Separator(text, sep, fixed);
    return Try_Str_To_Real(Trim(fixed), v);
}

}  // namespace

DataSegEditor::DataSegEditor() {
    Set_Lang();
    Init_Table();
}

void DataSegEditor::Set_Lang() {
    texts = Dialog_Texts(Txt_Caption);
}

void DataSegEditor::Init_Table() {
    std::vector<ColumnSpec> cols;
    for (int c = 0; c < Column_Count; ++c) {
        ColumnSpec s;
        s.header = T(Txt_Header_First + c);
        s.width = Column_Widths[c];
        s.readOnly = c != C_Value;
        if (c == C_Value) s.kind = CellKind::Combo;  // a list only in the cells of named values
        cols.push_back(s);
    }
    ASG_DataSeg = CellTable(2, std::move(cols));
}

void DataSegEditor::Show(char sep) {
    sep = separator(sep);
    const auto& members = TC.ListParamObject;
    // Three members give four rows with the header. An empty list still keeps one blank, read-only
    // row.
    ASG_DataSeg.SetRowCount(members.empty() ? 2 : static_cast<int>(members.size()) + 1);
    if (members.empty()) {
        for (int c = 0; c < Column_Count; ++c) {
            Cell& cell = ASG_DataSeg.at(c, 1);
            cell = Cell{};
            cell.readOnly = true;
        }
        return;
    }
    for (size_t k = 0; k < members.size(); ++k) {
        const TTC_ParamObj& m = members[k];
        const int r = static_cast<int>(k) + 1;
        auto real = [&](double v) { return enip::Real_To_Display(v, sep); };
        // Real is tested before Enum, so a real member shows its number even when it has an
        // enumeration.
        const std::string texts[Column_Count] = {
            std::to_string(r),
            m.Name,
            std::to_string(m.DataSizeByte),
            std::to_string(m.DataType),
            m.Is_Real() ? real(m.ValueReal) : m.Enum ? m.GetEnumString() : std::to_string(m.Value),
            m.Is_Real() ? real(m.DefaultReal) : std::to_string(m.Default),
            m.Is_Real() ? real(m.MinReal) : std::to_string(m.Min),
            m.Is_Real() ? real(m.MaxReal) : std::to_string(m.Max),
            m.Enum ? std::to_string(m.Value) : std::string(),
        };
        for (int c = 0; c < Column_Count; ++c) {
            Cell& cell = ASG_DataSeg.at(c, r);
            // Starting from a fresh cell drops the colour and the item list of a configuration
            // shown before.
            cell = Cell{};
            cell.text = texts[c];
            cell.readOnly = c != C_Value || m.Empty;
            if (c == C_Value && !m.Empty) cell.color = Value_Color;
            if (c == C_Value && Value_Items(r)) cell.items = Make_Items(m.EnumString);
        }
    }
}

// Nothing is stored until the whole list has passed, so a failure in row 3 leaves the typed values
// of rows 1 and 2 out of TC. The limits belong to the range: with Min 0 and Max 10, 10 passes and
// 11 is refused.
bool DataSegEditor::Check_Value(char sep) {
    sep = separator(sep);
    auto& members = TC.ListParamObject;
    for (size_t k = 0; k < members.size(); ++k) {
        const TTC_ParamObj& m = members[k];
        const int r = static_cast<int>(k) + 1;
        const std::string& text = ASG_DataSeg.cell(C_Value, r);
        if (m.Is_Real()) {
            double v;
            if (!real_value(text, sep, v) || v < m.MinReal || v > m.MaxReal) {
                show_error(Format_Numbers(T(Txt_Real_Range), {r, m.MinReal, m.MaxReal}, sep));
                return false;
            }
        } else if (!m.Enum) {
            std::int64_t v;
            if (!Try_Str_To_Int64(Trim(text), v) || v < m.Min || v > m.Max) {
                show_error(Format_Numbers(T(Txt_Int_Range), {r, m.Min, m.Max}, sep));
                return false;
            }
        }
    }
    for (size_t k = 0; k < members.size(); ++k) {
        TTC_ParamObj& m = members[k];
        // The cell of a named value holds its name, not a number, and Combo_Change has already
        // stored the value.
        if (m.Enum && !m.Is_Real()) continue;
        const std::string& text = ASG_DataSeg.cell(C_Value, static_cast<int>(k) + 1);
        if (m.Is_Real()) real_value(text, sep, m.ValueReal);
        else if (!m.Enum) Try_Str_To_Int64(Trim(text), m.Value);
    }
    return true;
}

const std::vector<std::string>* DataSegEditor::Value_Items(int r) const {
    // The cast only lets the const method share the row lookup; the member is not changed.
    const TTC_ParamObj* m = member(const_cast<TTargetConfig&>(TC), r);
    return m && m->Enum && !m->Is_Real() && !m->Empty ? &m->EnumString : nullptr;
}

void DataSegEditor::Combo_Change(int r, const std::string& picked) {
    TTC_ParamObj* m = member(TC, r);
    if (!m) return;
    // Stored here because Check_Value passes over named values. The number column is then set from
    // the stored value, so both cells agree.
    m->Value = m->SetValueFromEnum(picked);
    ASG_DataSeg.set(C_Value, r, picked);
    ASG_DataSeg.set(C_Value_Int, r, std::to_string(m->Value));
}

}  // namespace tvk
