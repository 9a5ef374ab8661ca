/*
 * Reads an EtherNet/IP EDS file, lists the connections it offers in a table and builds the
 * electronic key from the device's identity. Read and Read_Text clear the old state, parse, and
 * let Read_Parsed take the identity first and then each connection entry through DecodeConnStr.
 * That splits the entry into fields and hands the path to Decode_Path, whose helpers move one
 * shared cursor over the path's bytes. An entry that cannot be decoded is left out, and the first
 * reason is kept for the case that no connection remains.
 */
#include "editors/fieldbus/UEtherNEtIP_EDS.h"

#include "shell/UComon.h"
#include "shell/ULanguage.h"

#include <cstdio>
#include <iterator>

namespace tvk {

namespace {

constexpr int Table_Columns = 9;
constexpr int Min_Conn_Fields = 15;
// The shortest path that can be decoded: a class segment and two connection points of two bytes
// each. 20 04 2C 64 2C 65 gives points 100 and 101, with instance 1 for both directions.
constexpr int Min_Path_Bytes = 6;

// Field positions of a connection entry.
enum ConnField { F_Params = 1, F_ConfSize = 10, F_ConfFormat = 11, F_Name = 12, F_Help = 13, F_Path = 14 };

// Texts of the picker.
enum EdsText {
    Txt_Caption = 5400,
    Txt_Header_First = 5406,
    Txt_No_Connection = 5415,
    Txt_File_Missing = 5416,
    Txt_File_Too_Large = 5417,
    Txt_File_Unreadable = 5418,
    Txt_No_Section = 5419,
    Txt_No_Entry = 5420,
    Txt_Few_Fields = 5421,
    Txt_Short_Path = 5422,
    Txt_No_Class = 5423,
    Txt_No_Conn_Point = 5424,
    Txt_Identity_Refused = 5425,
    Txt_Identity_Bound = 5426,
};

// The identity keys of [Device] (upper-cased), in the order of Identity_Value, with the largest
// value that the electronic key carries (the major revision has 7 bits beside the
// compatibility bit).
struct Identity_Key {
    const char* key;
    std::int64_t max;
};
// The position in this table is the number that Set_Identity switches on, so both must keep the
// same order.
constexpr Identity_Key Identity_Keys[] = {
    {.key = "VENDCODE", .max = 0xFFFF}, {.key = "PRODTYPE", .max = 0xFFFF}, {.key = "PRODCODE", .max = 0xFFFF},
    {.key = "MAJREV", .max = 0x7F},     {.key = "MINREV", .max = 0xFF},
};

const int Column_Widths[Table_Columns] = {100, 200, 100, 110, 120, 110, 120, 125, 125};

// The three codes are the 8-, 16- and 32-bit forms of one segment; read_segment tells them apart
// by their distance from the first.
bool is_instance(std::uint8_t b) { return b == 0x24 || b == 0x25 || b == 0x26; }
bool is_conn_point(std::uint8_t b) { return b == 0x2C || b == 0x2D || b == 0x2E; }

// Value of the 8-, 16- or 32-bit logical segment whose segment byte stands at the cursor; the
// cursor is left on the segment's last byte. kind: the segment byte of the 8-bit form.
std::uint32_t read_segment(const TConnPath& p, int& cursor, std::uint8_t kind) {
    const std::uint8_t b = p.At(cursor);
    if (b == kind) return p.At(++cursor);
    int start = cursor + 1;
    // The wider forms hold their value at an even offset of the path, low byte first. 25 00 01 02
    // from offset 2 skips the 00, gives 0x0201 and leaves the cursor on 5.
    if (start % 2 != 0) ++start;  // the pad byte
    const int bytes = b == kind + 1 ? 2 : 4;
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint32_t>(p.At(start + i)) << (8 * i);
    cursor = start + bytes - 1;
    return v;
}

// Moves the cursor to the next byte that passes match; true when one was found before the
// path's last byte.
template <class Match>
bool search(const TConnPath& p, int& cursor, Match match) {
    do {
        ++cursor;
    } while (cursor < p.Count() && !match(p.At(cursor)));
    // A match on the last byte counts as none, because a segment byte there has no value behind
    // it.
    return cursor + 1 < p.Count();
}

std::string hex2(unsigned v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%02X", v & 0xFFu);
    return buf;
}

std::string skip_text(ConnSkip why) {
    switch (why) {
        case ConnSkip::FewFields: return T(Txt_Few_Fields);
        case ConnSkip::ShortPath: return T(Txt_Short_Path);
        case ConnSkip::NoClass: return T(Txt_No_Class);
        case ConnSkip::NoConnPoint: return T(Txt_No_Conn_Point);
        case ConnSkip::None: break;
    }
    return {};
}

}  // namespace

void TConnPath::Decode_Text(const std::string& text) {
    Clear();
    std::string t;
    for (char c : Trim(text))
        if (c != '"') t += c;
    size_t pos = 0;
    while (pos < t.size() && n_ < Max_Bytes) {
        size_t end = t.find(' ', pos);
        if (end == std::string::npos) end = t.size();
        std::string token = Trim(t.substr(pos, end - pos));
        pos = end + 1;
        if (token.empty()) continue;
        int v;
        // The prefix makes the token read as hexadecimal, so 64 becomes 100. A token that is no
        // number or does not fit in a byte adds nothing to the path.
        if (Try_Str_To_Int("0x" + token, v) && v >= 0 && v <= 255) Add(static_cast<std::uint8_t>(v));
    }
}

void Get_Instance(const TConnPath& Path, int& index1, std::uint32_t& app_InstanceOT, std::uint32_t& app_InstanceTO,
                  bool BoolInsOT, bool BoolInsTO) {
    // Without an instance segment the instance counts as 1. Decode_Path's first call sets both
    // directions, and its second changes only InstanceTO.
    std::uint32_t v = 1;
    if (is_instance(Path.At(index1))) v = read_segment(Path, index1, 0x24);
    else index1 = 1;  // the next search starts at the third byte
    if (BoolInsOT) app_InstanceOT = v;
    if (BoolInsTO) app_InstanceTO = v;
}

void Get_ConnectionPoint(const TConnPath& Path, int& index1, std::uint32_t& ConnPoint) {
    if (is_conn_point(Path.At(index1))) ConnPoint = read_segment(Path, index1, 0x2C);
}

ConnSkip Decode_Path(const TConnPath& Path, TConnData& conn) {
    if (Path.Count() < Min_Path_Bytes) return ConnSkip::ShortPath;
    int cursor;
    // Puts the cursor behind the class segment, whose number is not read: two bytes for the 8-bit
    // form, four and six for the wider ones with their pad byte.
    switch (Path.At(0)) {
        case 0x20: cursor = 2; break;
        case 0x21: cursor = 4; break;
        case 0x22: cursor = 6; break;
        default: return ConnSkip::NoClass;
    }
    Get_Instance(Path, cursor, conn.InstanceOT, conn.InstanceTO, true, true);
    if (!search(Path, cursor, is_conn_point)) return ConnSkip::NoConnPoint;
    Get_ConnectionPoint(Path, cursor, conn.ConnPointOT);
    // An instance between the two connection points belongs to the second direction only. 20 04 24
    // 01 2C 64 24 02 2C 65 gives instance 1 with point 100, then instance 2 with point 101.
    if (!search(Path, cursor, [](std::uint8_t b) { return is_instance(b) || is_conn_point(b); }))
        return ConnSkip::NoConnPoint;
    if (is_instance(Path.At(cursor))) {
        Get_Instance(Path, cursor, conn.InstanceOT, conn.InstanceTO, false, true);
        if (!search(Path, cursor, is_conn_point)) return ConnSkip::NoConnPoint;
    }
    Get_ConnectionPoint(Path, cursor, conn.ConnPointTO);
    return ConnSkip::None;
}

// A separator inside quotes does not split, and the quotes stay in the field. An empty field
// between two commas is kept, so the fixed field positions hold. The text 7,,"a, b"; gives three
// fields: 7, an empty one and "a, b".
void Split_EDS_Fields(std::string_view Text, std::vector<std::string>& List) {
    bool quoted = false;
    std::string field;
    // Blanks outside quotes at either end of a field carry no meaning.
    auto end_field = [&] {
        while (!field.empty() && enip::Is_Blank(field.back())) field.pop_back();
    };
    for (char c : Text) {
        if (!quoted && (c == ',' || c == ';')) {
            end_field();
            List.push_back(std::move(field));
            field.clear();
            continue;
        }
        if (!quoted && field.empty() && enip::Is_Blank(c)) continue;
        if (c == '"') quoted = !quoted;
        field += c;
    }
    // A quote left open keeps its trailing blanks. Text behind the last separator still counts as
    // a field, but nothing is added when there is none.
    if (!quoted) end_field();
    if (!field.empty()) List.push_back(std::move(field));
}

std::vector<std::string> Conn_Row_Texts(const TConnData& c, int row) {
    return {"Connection" + std::to_string(row),
            c.ConnName,
            c.HelpStr,
            std::to_string(c.InstanceOT),
            std::to_string(c.ConnPointOT),
            std::to_string(c.InstanceTO),
            std::to_string(c.ConnPointTO),
            c.DimHeaderOT == 4 ? "Default" : std::to_string(c.DimHeaderOT),
            c.DimHeaderTO == 0 ? "Default" : std::to_string(c.DimHeaderTO)};
}

EDS_Picker::EDS_Picker() {
    std::vector<ColumnSpec> cols;
    for (int w : Column_Widths) {
        ColumnSpec c;
        c.width = w;
        c.readOnly = true;
        cols.push_back(c);
    }
    ACG = CellTable(2, std::move(cols));
    Set_Lang();
}

void EDS_Picker::Set_Lang() {
    texts = Dialog_Texts(Txt_Caption);
    for (int c = 0; c < Table_Columns; ++c) ACG.column(c).header = T(Txt_Header_First + c);
}

ConnSkip EDS_Picker::DecodeConnStr(std::string_view ConnStr) {
    std::vector<std::string> f;
    Split_EDS_Fields(ConnStr, f);
    if (static_cast<int>(f.size()) < Min_Conn_Fields) return ConnSkip::FewFields;
    TConnData c;
    // Text that is no number becomes -1, whose bits are all set, so both header values are 7. A
    // value of 0x1400 gives 4 for DimHeaderOT and 1 for DimHeaderTO.
    const long long params = Str_To_Int64(Trim(f[F_Params]), -1);
    c.DimHeaderOT = static_cast<std::uint8_t>((params >> 8) & 7);
    c.DimHeaderTO = static_cast<std::uint8_t>((params >> 12) & 7);
    c.TargetConfSize = Trim(f[F_ConfSize]);
    c.TargetConfFormat = Trim(f[F_ConfFormat]);
    c.ConnName = Trim(f[F_Name]);
    c.HelpStr = Trim(f[F_Help]);
    TConnPath path;
    path.Decode_Text(f[F_Path]);
    ConnSkip why = Decode_Path(path, c);
    if (why != ConnSkip::None) return why;
    // Counts only the connections that were kept, so a skipped entry leaves no gap and the index
    // equals the table row.
    c.ConnIndex = static_cast<std::int32_t>(List_Conn.size()) + 1;
    List_Conn.push_back(std::move(c));
    return ConnSkip::None;
}

// An accepted value fits its field without loss, because Read_Device has held it against the key's
// maximum.
void EDS_Picker::Set_Identity(int k, std::int64_t v) {
    switch (k) {
        case 0: VendCode = static_cast<std::uint16_t>(v); break;
        case 1: ProdType = static_cast<std::uint16_t>(v); break;
        case 2: ProdCode = static_cast<std::uint16_t>(v); break;
        case 3: MajRev = static_cast<std::uint8_t>(v); break;
        case 4: MinRev = static_cast<std::uint8_t>(v); break;
        default: break;
    }
}

void EDS_Picker::Read_Device(const enip::EdsSection& sec) {
    for (const auto& e : sec.entries) {
        const std::string key = Upper(std::string(e.key));
        int k = 0;
        while (k < static_cast<int>(std::size(Identity_Keys)) && key != Identity_Keys[k].key) ++k;
        if (k == static_cast<int>(std::size(Identity_Keys))) continue;
        // A value without its ";" or that is no number counts as 0; one out of range is
        // refused, never cut to its low bits.
        std::int64_t v = 0;
        const std::string text = Trim(std::string(e.value));
        if (e.terminated && Str_To_Int64_In(text, 0, Identity_Keys[k].max, v) == Whole_Fit::Outside)
            refusedIdentity_.push_back(std::string(e.key) + " = " + text + T(Txt_Identity_Bound) +
                                       std::to_string(Identity_Keys[k].max));
        Set_Identity(k, v);
    }
}

std::string EDS_Picker::Identity_Error() const {
    if (refusedIdentity_.empty()) return {};
    std::string text = T(Txt_Identity_Refused);
    for (const auto& r : refusedIdentity_) text += "\n" + r;
    return text;
}

void EDS_Picker::Clear() {
    List_Conn.clear();
    VendCode = ProdType = ProdCode = 0;
    MajRev = MinRev = 0;
    reason_.clear();
    refusedIdentity_.clear();
}

bool EDS_Picker::Read() {
    // Clearing comes before loading, so after a failed load no connection or identity of the
    // former file remains, and the table is emptied below.
    Clear();
    switch (enip::load_eds(EDS_FileName, file_)) {
        case enip::EdsLoad::Missing: reason_ = T(Txt_File_Missing) + EDS_FileName; break;
        case enip::EdsLoad::TooLarge: reason_ = T(Txt_File_Too_Large) + EDS_FileName; break;
        case enip::EdsLoad::Unreadable: reason_ = T(Txt_File_Unreadable) + EDS_FileName; break;
        case enip::EdsLoad::Read: Read_Parsed(); break;
    }
    ShowDatainGrid();
    return !List_Conn.empty();
}

bool EDS_Picker::Read_Text(const std::string& text) {
    Clear();
    file_.parse(text);
    Read_Parsed();
    ShowDatainGrid();
    return !List_Conn.empty();
}

void EDS_Picker::Read_Parsed() {
    // The identity is read before the connections are looked for, so it is there even when the
    // section below is missing.
    if (const auto* dev = file_.section("Device")) Read_Device(*dev);
    const auto* cm = file_.section("Connection Manager");
    if (!cm) {
        reason_ = T(Txt_No_Section);
        return;
    }
    std::string firstSkip;
    for (const auto& e : cm->entries) {
        if (e.key.compare(0, 10, "Connection") != 0) continue;
        ConnSkip why = DecodeConnStr(e.value);
        // Only the first reason is kept, and it is shown only if no entry could be used.
        if (why != ConnSkip::None && firstSkip.empty()) firstSkip = std::string(e.key) + skip_text(why);
    }
    if (List_Conn.empty()) reason_ = firstSkip.empty() ? T(Txt_No_Entry) : firstSkip;
}

std::string EDS_Picker::No_Connection_Text() const {
    return reason_.empty() ? T(Txt_No_Connection) : T(Txt_No_Connection) + "\n" + reason_;
}

void EDS_Picker::ShowDatainGrid() {
    // Shrinks to the header and one blank row first. That is what stays when there is no
    // connection, and rows of a longer former list are gone.
    ACG.SetRowCount(2);
    for (int c = 0; c < ACG.TotalColumns(); ++c) ACG.set(c, 1, "");
    if (List_Conn.empty()) return;
    ACG.SetRowCount(static_cast<int>(List_Conn.size()) + 1);
    for (size_t k = 0; k < List_Conn.size(); ++k) {
        const int row = static_cast<int>(k) + 1;
        const auto texts = Conn_Row_Texts(List_Conn[k], row);
        for (int c = 0; c < Table_Columns; ++c) ACG.set(c, row, texts[static_cast<size_t>(c)]);
    }
    ACG.Row = 1;
    ACG.Col = 0;
}

std::string EDS_Picker::Electronic_Key() const {
    if (!refusedIdentity_.empty() || (!VendCode && !ProdType && !ProdCode && !MajRev && !MinRev)) return {};
    // The compatibility bit is bit 7 of the major revision byte.
    const unsigned vend = VendCode, type = ProdType, code = ProdCode;
    // Each 16-bit value goes low byte first. Vendor 0x1234, type 12, code 5 and revision 2.1 give
    // 0x34, 0x12, 0x0C, 0x00, 0x05, 0x00, 0x82, 0x01.
    const unsigned bytes[8] = {vend & 0xFFu, vend >> 8, type & 0xFFu, type >> 8,
                               code & 0xFFu, code >> 8, (MajRev & 0x7Fu) | 0x80u, MinRev};
    std::string key = hex2(bytes[0]);
    for (int i = 1; i < 8; ++i) key += ", " + hex2(bytes[i]);
    return key;
}

}  // namespace tvk
