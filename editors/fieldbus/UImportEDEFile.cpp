#include "editors/fieldbus/UImportEDEFile.h"

#include "platform/AtomicFile.h"
#include "platform/Encoding.h"
#include "platform/Error.h"
#include "platform/UiServices.h"
#include "shell/Converters.h"
#include "shell/Headless.h"
#include "shell/TextFormat.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

#include <algorithm>

namespace tvk {

namespace {

using Record = std::vector<std::string>;

// Control characters (C0, DEL and C1) of a field become blanks, so none reaches the rules.
void blank_controls(std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7F) {
            s[i] = ' ';
        } else if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(s[i + 1]) <= 0x9F) {
            s.replace(i, 2, " ");
        }
    }
}

std::string clean(std::string s) {
    blank_controls(s);
    return Trim(s);
}

std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The record as one line of text, its fields joined again by ";".
std::string line_of(const Record& r) {
    std::string s;
    for (size_t i = 0; i < r.size(); ++i) {
        if (i) s += ';';
        s += r[i];
    }
    return s;
}

// "#" and, after blanks, the word mandatory in any letter case.
bool is_mandatory_line(const Record& r) {
    const std::string s = Trim(line_of(r));
    return !s.empty() && s[0] == '#' && lower(Trim(s.substr(1))).rfind("mandatory", 0) == 0;
}

// "#" followed by the column title keyname as the first field.
bool is_title_line(const Record& r) {
    if (r.empty()) return false;
    const std::string first = Trim(r[0]);
    return !first.empty() && first[0] == '#' && lower(Trim(first.substr(1))) == "keyname";
}

// The first object record: two below the "mandatory" line (the seventh line when it is one, else
// the last such line), or, in a file without one, the one after the last "# keyname" line; -1
// when the file has neither.
long first_object_record(const std::vector<Record>& records) {
    constexpr size_t Usual_Mandatory_Line = 6;
    if (records.size() > Usual_Mandatory_Line && is_mandatory_line(records[Usual_Mandatory_Line]))
        return static_cast<long>(Usual_Mandatory_Line) + 2;
    long mandatory = -1, titles = -1;
    for (size_t i = 0; i < records.size(); ++i) {
        if (is_mandatory_line(records[i])) mandatory = static_cast<long>(i);
        else if (is_title_line(records[i])) titles = static_cast<long>(i);
    }
    if (mandatory >= 0) return mandatory + 2;
    if (titles >= 0) return titles + 1;
    return -1;
}

// Column k (1 to 15) of a record is its field k; column 16 is every field from the sixteenth on,
// joined by ";", one trailing ";" removed.
std::string column(Record& r, size_t k) { return k <= r.size() ? clean(std::move(r[k - 1])) : std::string(); }

std::string last_column(Record& r) {
    if (r.size() < 16) return {};
    std::string s;
    for (size_t i = 15; i < r.size(); ++i) {
        if (i > 15) s += ';';
        s += r[i];
    }
    if (!s.empty() && s.back() == ';') s.pop_back();
    return clean(std::move(s));
}

bool yes(const std::string& s) { return s == "Y" || s == "y"; }

TBACnet_Var object_of(Record& r) {
    TBACnet_Var v;
    v.keyname = column(r, 1);
    v.device_obj_instance = Str_To_Int(column(r, 2), -1);
    v.object_name = column(r, 3);
    v.object_type = Str_To_Int(column(r, 4), -1);
    v.object_instance = Str_To_Int(column(r, 5), -1);
    v.description = column(r, 6);
    v.present_value_default = column(r, 7);
    v.min_present_value = column(r, 8);
    v.max_present_value = column(r, 9);
    v.commandable = yes(column(r, 10));
    v.support_COV = yes(column(r, 11));
    v.hi_limit = column(r, 12);
    v.low_limit = column(r, 13);
    v.stete_text_reference = column(r, 14);
    v.unit_code = column(r, 15);
    v.vendor_specific_address = last_column(r);
    v.import = true;
    v.read = true;
    v.write = v.commandable;
    return v;
}

bool record_blank(const Record& r) {
    for (const auto& f : r)
        for (char c : f)
            if (static_cast<unsigned char>(c) > ' ') return false;
    return true;
}

}  // namespace

std::vector<std::vector<std::string>> Split_EDE_Records(const std::string& text) {
    std::vector<Record> records;
    Record rec;
    std::string field;
    enum { StartRecord, StartField, InField, InQuoted, QuoteInQuoted } state = StartRecord;
    auto end_field = [&] {
        rec.push_back(std::move(field));
        field.clear();
    };
    auto end_record = [&] {
        records.push_back(std::move(rec));
        rec.clear();
    };
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        const bool eol = c == '\n' || c == '\r';
        // "\r\n" is one line end.
        auto eat_eol = [&] {
            if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
        };
        switch (state) {
        case StartRecord:
            if (eol) {
                eat_eol();
                end_record();
                continue;
            }
            [[fallthrough]];
        case StartField:
            if (eol) {
                end_field();
                eat_eol();
                end_record();
                state = StartRecord;
            } else if (c == '"') {
                state = InQuoted;
            } else if (c == ';') {
                end_field();
                state = StartField;
            } else {
                field += c;
                state = InField;
            }
            break;
        case InField:
            if (eol) {
                end_field();
                eat_eol();
                end_record();
                state = StartRecord;
            } else if (c == ';') {
                end_field();
                state = StartField;
            } else {
                // The plain run up to the next separator at once.
                size_t j = i;
                while (j < n && text[j] != ';' && text[j] != '\n' && text[j] != '\r') ++j;
                field.append(text, i, j - i);
                i = j - 1;
            }
            break;
        case InQuoted:
            if (c == '"') {
                state = QuoteInQuoted;
            } else {
                size_t j = i;
                while (j < n && text[j] != '"') ++j;
                field.append(text, i, j - i);
                i = j - 1;
            }
            break;
        case QuoteInQuoted:
            if (c == '"') {
                field += '"';
                state = InQuoted;
            } else if (c == ';') {
                end_field();
                state = StartField;
            } else if (eol) {
                end_field();
                eat_eol();
                end_record();
                state = StartRecord;
            } else {
                field += c;
                state = InField;
            }
            break;
        }
    }
    if (state != StartRecord) {
        end_field();
        end_record();
    }
    return records;
}

std::string Decode_EDE_Text(std::string_view bytes) {
    const bool marked = bytes.substr(0, 3) == "\xEF\xBB\xBF" || bytes.substr(0, 2) == "\xFF\xFE" ||
                        bytes.substr(0, 2) == "\xFE\xFF";
    if (marked) return decode_text_file(bytes);
    if (is_utf8(bytes)) return std::string(bytes);
    return cp1252_to_utf8(bytes);
}

EDE_Contents Parse_EDE_Text(const std::string& text) {
    EDE_Contents out;
    std::vector<Record> records = Split_EDE_Records(text);
    const long first = first_object_record(records);
    if (first < 0) {
        out.message = T(2299);
        return out;
    }
    for (size_t i = static_cast<size_t>(first); i < records.size(); ++i) {
        Record& r = records[i];
        if (record_blank(r)) continue;
        if (r.size() < 4 || Get_ObjType_EDE(Str_To_Int(clean(r[3]), -1)).empty()) continue;
        if (static_cast<int>(out.objects.size()) >= EDE_Max_Objects) {
            ++out.leftOut;
            continue;
        }
        out.objects.push_back(object_of(r));
    }
    if (out.objects.empty()) out.message = T(2318);
    return out;
}

EDE_Contents Load_EDE_File(const std::filesystem::path& path) {
    return Parse_EDE_Text(Decode_EDE_Text(read_file_bounded(path, Max_Input_File_Size)));
}

// ---- The dialog ---------------------------------------------------------------------------

namespace {

struct ObjectColumn {
    int header;
    int width;
    CellKind kind = CellKind::Text;
    bool readOnly = true;
};

const ObjectColumn Object_Columns[] = {
    {.header = 2304, .width = 32},
    {.header = 2305, .width = 50, .kind = CellKind::Check, .readOnly = false},
    {.header = 2306, .width = 40, .kind = CellKind::Check, .readOnly = false},
    {.header = 2307, .width = 40, .kind = CellKind::Check, .readOnly = false},
    {.header = 2308, .width = 150},
    {.header = 2309, .width = 85},
    {.header = 2310, .width = 60},
    {.header = 2311, .width = 150},
    {.header = 2312, .width = 90, .kind = CellKind::Check},
};

constexpr int Dialog_Rows = 512;

const char* yn(bool b) { return b ? "Y" : "N"; }

}  // namespace

ImportEDEFile::ImportEDEFile() {
    std::vector<ColumnSpec> cols;
    for (const auto& c : Object_Columns) {
        ColumnSpec s;
        s.kind = c.kind;
        s.width = c.width;
        s.readOnly = c.readOnly;
        cols.push_back(std::move(s));
    }
    ACG = CellTable(Dialog_Rows + 1, std::move(cols));
}

void ImportEDEFile::Set_Lang() {
    texts = {T(2300), T(2301), T(2302), T(2303), T(2320), T(2321), T(2315)};
    for (int c = 0; c < Columns; ++c) ACG.column(c).header = T(Object_Columns[c].header);
}

bool ImportEDEFile::FormShow() {
    ACG.SetRowCount(Dialog_Rows + 1);
    ACG.reset_rule_rows(-1);
    Cancel_EDE_List_Vars();
    try {
        Load_EDE_File();
    } catch (const Error& e) {
        show_framework_error(e.what());
        return false;
    }
    Show_Data_in_Grid();
    return !List_EDE_Var.empty();
}

void ImportEDEFile::Load_EDE_File() {
    EDE_Contents c = tvk::Load_EDE_File(EDE_File);
    List_EDE_Var = std::move(c.objects);
    if (!c.message.empty()) show_error(c.message);
    else if (c.leftOut > 0) Report_Left_Out(c.leftOut);
}

void ImportEDEFile::Report_Left_Out(int count) { show_info(Format_Numbers(T(2319), {EDE_Max_Objects, count})); }

void ImportEDEFile::Show_Data_in_Grid() {
    const int n = static_cast<int>(List_EDE_Var.size());
    ACG.SetRowCount(std::max(n, 1) + 1);
    if (n == 0) {
        ACG.reset_rule_rows(-1);
        for (int c = 1; c < Columns; ++c) ACG.at(c, 1).readOnly = true;
        return;
    }
    for (int k = 0; k < n; ++k) {
        const TBACnet_Var& v = List_EDE_Var[static_cast<size_t>(k)];
        const int r = k + 1;
        ACG.set(0, r, std::to_string(r));
        ACG.set(C_Import, r, yn(v.import));
        ACG.set(C_Read, r, yn(v.read));
        ACG.set(C_Write, r, yn(v.write));
        ACG.set(C_Name, r, v.object_name);
        ACG.set(C_Object_Type, r, std::to_string(v.object_type));
        ACG.set(C_Instance, r, std::to_string(v.object_instance));
        ACG.set(C_Description, r, v.description);
        ACG.set(C_Commandable, r, yn(v.commandable));
        for (int c = 1; c < Columns; ++c) ACG.at(c, r).readOnly = false;
    }
}

void ImportEDEFile::ACGCheckBoxClick(int col, int row) {
    if (row < 1 || row > static_cast<int>(List_EDE_Var.size())) {
        if (row >= 1 && row < ACG.RowCount()) ACG.set(col, row, "");
        return;
    }
    TBACnet_Var& v = List_EDE_Var[static_cast<size_t>(row - 1)];
    const bool on = ACG.flag(col, row);
    switch (col) {
    case C_Import: v.import = on; break;
    case C_Read: v.read = on; break;
    case C_Write:
        if (on && !v.commandable) {
            ACG.set(col, row, "N");
            show_error(T(2313) + std::to_string(row) + T(2314));
            return;
        }
        v.write = on;
        break;
    default: break;
    }
}

void ImportEDEFile::select_all(bool on) {
    for (size_t k = 0; k < List_EDE_Var.size(); ++k) {
        List_EDE_Var[k].import = on;
        ACG.set(C_Import, static_cast<int>(k) + 1, yn(on));
    }
}

// The chosen objects must fit the rows and the bytes the editor has left.
bool ImportEDEFile::room_left() const {
    int readRules = 0, readBytes = 0, writeRules = 0, writeBytes = 0;
    for (const auto& v : List_EDE_Var) {
        if (!v.import) continue;
        const int bytes = Get_NumByte_EDE(v.object_type);
        if (v.read) ++readRules, readBytes += bytes;
        if (v.write) ++writeRules, writeBytes += bytes;
    }
    if (readRules <= Room.readRows() && readBytes <= Room.readBytes() && writeRules <= Room.writeRows() &&
        writeBytes <= Room.writeBytes())
        return true;
    show_error(Format_Numbers(T(2298), {Room.readRows(), std::max(0, Room.readBytes()), Room.writeRows(),
                                        std::max(0, Room.writeBytes())}));
    return false;
}

bool ImportEDEFile::Btn_OKClick() {
    if (App_BACnet_Type == 0) {
        std::uint8_t b1, b2, b3, b4;
        if (Err_IP_To_Bytes(E_ID_IP, b1, b2, b3, b4)) {
            show_error(T(2316));
            return false;
        }
    } else if (App_BACnet_Type == 1) {
        const int id = Str_To_Int(E_ID_IP, -1);
        if (id < 0 || id > 254) {
            show_error(T(2317));
            return false;
        }
    }
    return room_left();
}

std::vector<std::string> ImportEDEFile::Grid_Lines() const {
    std::vector<std::string> lines;
    for (int r = 1; r <= static_cast<int>(List_EDE_Var.size()); ++r) {
        std::string line;
        for (int c = 1; c < Columns; ++c) {
            if (c > 1) line += '\t';
            line += ACG.cell(c, r);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> Import_EDE_Lines(const std::filesystem::path& path) {
    ImportEDEFile dialog;
    EDE_Contents c = tvk::Load_EDE_File(path);
    if (!c.message.empty()) throw Error(c.message);
    dialog.List_EDE_Var = std::move(c.objects);
    if (c.leftOut > 0) dialog.Report_Left_Out(c.leftOut);
    dialog.Show_Data_in_Grid();
    return dialog.Grid_Lines();
}

TVK_HEADLESS_IMPORT(ede, Import_EDE_Lines);

}  // namespace tvk
