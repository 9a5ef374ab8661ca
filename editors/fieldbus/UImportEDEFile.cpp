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

// The columns of an EDE object line; what follows the fifteenth ";" is the last column.
constexpr size_t EDE_Columns = 16;

// The fields of one record; the strings are kept from record to record so that reading a large
// file does not allocate for every field. A record holds at most EDE_Columns fields: the text
// from the sixteenth field on stays in the last one, its ";" included, so a line of nothing but
// separators costs no more than its own bytes.
class Record {
public:
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const std::string& operator[](size_t i) const { return fields_[i]; }
    void clear() { size_ = 0; }
    // The field that the text after a separator goes into: a new empty one at the end, or the
    // last one, which takes the separator, when the record is full.
    std::string& add() {
        if (size_ == EDE_Columns) {
            std::string& last = fields_[size_ - 1];
            last += ';';
            return last;
        }
        if (size_ == fields_.size()) fields_.emplace_back();
        std::string& f = fields_[size_++];
        f.clear();
        return f;
    }
    std::vector<std::string> copy() const { return {fields_.begin(), fields_.begin() + static_cast<long>(size_)}; }

private:
    std::vector<std::string> fields_;
    size_t size_ = 0;
};

// Reads the records of a semicolon-separated text one after another, as spreadsheets write them.
class RecordReader {
public:
    explicit RecordReader(std::string_view text) : t_(text) {}

    // The next record into r; false at the end of the text.
    bool next(Record& r) {
        r.clear();
        const size_t n = t_.size();
        if (i_ >= n) return false;
        if (eol(t_[i_])) return end_of_line();
        for (;;) {
            std::string& f = r.add();
            if (t_[i_] == '"') quoted(f);
            // Unquoted text (also after a closing quote) runs to the separator or the line end.
            size_t j = i_;
            while (j < n && t_[j] != ';' && !eol(t_[j])) ++j;
            f.append(t_, i_, j - i_);
            i_ = j;
            if (i_ >= n) return true;
            if (eol(t_[i_])) return end_of_line();
            if (++i_ >= n) {   // a ";" that ends the text leaves an empty last field
                r.add();
                return true;
            }
        }
    }

private:
    static bool eol(char c) { return c == '\n' || c == '\r'; }
    bool end_of_line() {
        if (t_[i_] == '\r' && i_ + 1 < t_.size() && t_[i_ + 1] == '\n') ++i_;
        ++i_;
        return true;
    }
    // A field that begins with '"' runs to the next lone '"' (line breaks included); "" is one '"'.
    void quoted(std::string& f) {
        ++i_;
        for (;;) {
            const size_t j = t_.find('"', i_);
            if (j == std::string_view::npos) {   // never closed: the rest of the text
                f.append(t_, i_, std::string_view::npos);
                i_ = t_.size();
                return;
            }
            f.append(t_, i_, j - i_);
            i_ = j + 1;
            if (i_ >= t_.size() || t_[i_] != '"') return;
            f += '"';
            ++i_;
        }
    }

    std::string_view t_;
    size_t i_ = 0;
};

unsigned char byte(char c) { return static_cast<unsigned char>(c); }

// Control characters (C0, DEL and C1) become blanks, so none reaches the rules; true when one did.
bool blank_controls(std::string& s) {
    bool changed = false;
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = byte(s[i]);
        if (c < 0x20 || c == 0x7F) {
            s[i] = ' ';
            changed = true;
        } else if (c == 0xC2 && i + 1 < s.size() && byte(s[i + 1]) >= 0x80 && byte(s[i + 1]) <= 0x9F) {
            s.replace(i, 2, " ");
            changed = true;
        }
    }
    return changed;
}

// The field without blanks at its ends and without control characters, into out.
void clean_into(const std::string& f, std::string& out) {
    size_t b = 0, e = f.size();
    while (b < e && byte(f[b]) <= ' ') ++b;
    while (e > b && byte(f[e - 1]) <= ' ') --e;
    out.assign(f, b, e - b);
    if (blank_controls(out)) out = Trim(out);
}

std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(byte(c)));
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

bool starts_with_hash(const Record& r) {
    if (r.empty()) return false;
    const std::string& f = r[0];
    size_t b = 0;
    while (b < f.size() && byte(f[b]) <= ' ') ++b;
    return b < f.size() && f[b] == '#';
}

// "#" and, after blanks, the word mandatory in any letter case.
bool is_mandatory_line(const Record& r) {
    if (!starts_with_hash(r)) return false;
    const std::string s = Trim(line_of(r));
    return lower(Trim(s.substr(1))).rfind("mandatory", 0) == 0;
}

// "#" followed by the column title keyname as the first field.
bool is_title_line(const Record& r) {
    if (!starts_with_hash(r)) return false;
    const std::string first = Trim(r[0]);
    return lower(Trim(first.substr(1))) == "keyname";
}

// The first object record: two below the "mandatory" line (the seventh line when it is one, else
// the last such line), or, in a file without one, the one after the last "# keyname" line; -1
// when the file has neither.
long first_object_record(std::string_view text) {
    constexpr long Usual_Mandatory_Line = 6;
    RecordReader rd(text);
    Record r;
    long mandatory = -1, titles = -1;
    for (long i = 0; rd.next(r); ++i) {
        if (is_mandatory_line(r)) {
            if (i == Usual_Mandatory_Line) return i + 2;
            mandatory = i;
        } else if (is_title_line(r)) {
            titles = i;
        }
    }
    if (mandatory >= 0) return mandatory + 2;
    if (titles >= 0) return titles + 1;
    return -1;
}

// Column k (1 to 15) of a record is its field k; column 16 is the rest of the record (every field
// from the sixteenth on, with their ";"), one trailing ";" removed.
void column(const Record& r, size_t k, std::string& out) {
    if (k <= r.size()) clean_into(r[k - 1], out);
    else out.clear();
}

void last_column(const Record& r, std::string& out) {
    out.clear();
    if (r.size() < EDE_Columns) return;
    std::string s = r[EDE_Columns - 1];
    if (!s.empty() && s.back() == ';') s.pop_back();
    clean_into(s, out);
}

int number_column(const Record& r, size_t k, std::string& tmp) {
    column(r, k, tmp);
    return Str_To_Int(tmp, -1);
}

bool yes_column(const Record& r, size_t k, std::string& tmp) {
    column(r, k, tmp);
    return tmp == "Y" || tmp == "y";
}

void object_of(const Record& r, TBACnet_Var& v, std::string& tmp) {
    column(r, 1, v.keyname);
    v.device_obj_instance = number_column(r, 2, tmp);
    column(r, 3, v.object_name);
    v.object_type = number_column(r, 4, tmp);
    v.object_instance = number_column(r, 5, tmp);
    column(r, 6, v.description);
    column(r, 7, v.present_value_default);
    column(r, 8, v.min_present_value);
    column(r, 9, v.max_present_value);
    v.commandable = yes_column(r, 10, tmp);
    v.support_COV = yes_column(r, 11, tmp);
    column(r, 12, v.hi_limit);
    column(r, 13, v.low_limit);
    column(r, 14, v.stete_text_reference);
    column(r, 15, v.unit_code);
    last_column(r, v.vendor_specific_address);
    v.import = true;
    v.read = true;
    v.write = v.commandable;
}

bool record_blank(const Record& r) {
    for (size_t i = 0; i < r.size(); ++i)
        for (char c : r[i])
            if (byte(c) > ' ') return false;
    return true;
}

}  // namespace

std::vector<std::vector<std::string>> Split_EDE_Records(const std::string& text) {
    std::vector<std::vector<std::string>> records;
    RecordReader rd(text);
    Record r;
    while (rd.next(r)) records.push_back(r.copy());
    return records;
}

std::string Decode_EDE_Text(std::string_view bytes) { return decode_outside_text(std::string(bytes)); }

EDE_Contents Parse_EDE_Text(const std::string& text) {
    EDE_Contents out;
    const long first = first_object_record(text);
    if (first < 0) {
        out.message = T(2299);
        return out;
    }
    const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    out.objects.reserve(std::min(lines, static_cast<size_t>(EDE_Max_Objects)));
    RecordReader rd(text);
    Record r;
    std::string tmp;
    for (long i = 0; rd.next(r); ++i) {
        if (i < first || record_blank(r)) continue;
        if (Get_ObjType_EDE(number_column(r, 4, tmp)).empty()) continue;
        if (static_cast<int>(out.objects.size()) >= EDE_Max_Objects) {
            ++out.leftOut;
            continue;
        }
        object_of(r, out.objects.emplace_back(), tmp);
    }
    if (out.objects.empty()) out.message = T(2318);
    return out;
}

EDE_Contents Load_EDE_File(const std::filesystem::path& path) {
    return Parse_EDE_Text(decode_outside_text(read_file_bounded(path, Max_Input_File_Size)));
}

// ---- The dialog ---------------------------------------------------------------------------

namespace {

const std::vector<BACnetColumn>& object_columns() {
    static const std::vector<BACnetColumn> cols = {
        {.header = 2304, .width = 32, .readOnly = true},
        {.header = 2305, .width = 50, .kind = CellKind::Check},
        {.header = 2306, .width = 40, .kind = CellKind::Check},
        {.header = 2307, .width = 40, .kind = CellKind::Check},
        {.header = 2308, .width = 150, .readOnly = true},
        {.header = 2309, .width = 85, .readOnly = true},
        {.header = 2310, .width = 60, .readOnly = true},
        {.header = 2311, .width = 150, .readOnly = true},
        {.header = 2312, .width = 90, .kind = CellKind::Check, .readOnly = true},
    };
    return cols;
}

constexpr int Dialog_Rows = 512;

const char* yn(bool b) { return b ? "Y" : "N"; }

}  // namespace

ImportEDEFile::ImportEDEFile() : ACG(Make_BACnet_Table(object_columns(), Dialog_Rows)) {}

void ImportEDEFile::Set_Lang() {
    texts = {T(2300), T(2301), T(2302), T(2303), T(2320), T(2321), T(2315)};
    for (int c = 0; c < Columns; ++c) ACG.column(c).header = T(object_columns()[static_cast<size_t>(c)].header);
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
    // Values already past the end leave no bytes, which matters only to a grid that gets rules.
    const int readFree = std::max(0, Room.readBytes()), writeFree = std::max(0, Room.writeBytes());
    if (readRules <= Room.readRows() && readBytes <= readFree && writeRules <= Room.writeRows() &&
        writeBytes <= writeFree)
        return true;
    show_error(Format_Numbers(T(2298), {Room.readRows(), readFree, Room.writeRows(), writeFree}));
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
