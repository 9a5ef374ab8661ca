/*
 * Turns the text entries of an EtherNet/IP EDS file into a list of typed configuration members,
 * and that list into the byte text of the data segment. The assembly entry named by Format is cut
 * into pairs of size and parameter reference; each reference is then looked up in the Params
 * section for its type, limits, default and enumeration. FileName, Size and Format must be set
 * before decoding, because the lookup and the padding depend on them. Decoding accepts one member
 * more than the limit, so a caller has to ask Within_Bounds before keeping the result.
 */
#include "editors/fieldbus/TargetConfig.h"

#include "shell/UComon.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace tvk {

namespace {

// Fields of a parameter entry.
enum ParamField { P_DataType = 4, P_DataSize = 5, P_Name = 6, P_Min = 9, P_Max = 10, P_Default = 11 };
// Fields of an assembly entry.
enum AssemField { A_Name = 0, A_Size = 2, A_First_Member = 6 };

// Removes at most one semicolon, together with the blanks on both sides of it: "1,2 ; " becomes
// "1,2". Without this the terminator of the EDS entry would stay attached to the last field and
// spoil its number.
std::string drop_final_semicolon(const std::string& s) {
    std::string t = Trim(s);
    if (!t.empty() && t.back() == ';') t = Trim(t.substr(0, t.size() - 1));
    return t;
}

// Gives an empty text past the end, so a shortened entry reads as one with blank fields and the
// callers can apply their defaults.
std::string field(const std::vector<std::string>& f, size_t i) { return i < f.size() ? f[i] : std::string(); }

// The integer limit of a field: a missing field gives def, a field that is no number 0.
std::int64_t int_field(const std::vector<std::string>& f, size_t i, std::int64_t def) {
    const std::string t = Trim(field(f, i));
    return t.empty() ? def : Str_To_Int64(t, 0);
}

// Same rule as int_field, for reals: blank gives def, unreadable text gives 0.
double real_field(const std::vector<std::string>& f, size_t i, double def) {
    const std::string t = Trim(field(f, i));
    if (t.empty()) return def;
    double v = 0;
    return Try_Str_To_Real(t, v) ? v : 0.0;
}

// Fills one member from its two entry texts. Type and size are read first because they decide
// whether the limits go to the real or the integer fields and which range replaces a blank limit.
// The group of fields not in use is zeroed, and the current value starts at the default.
void decode_parameter(TTC_ParamObj& m, const std::string& paramText, const std::string& enumText) {
    const auto f = Split_Delimited(drop_final_semicolon(paramText));
    m.Name = field(f, P_Name);
    // A blank size or type leaves the member's initial 0, which then counts as an integer of no
    // bytes.
    if (!Trim(field(f, P_DataSize)).empty())
        m.DataSizeByte = static_cast<std::int32_t>(Str_To_Int64(Trim(field(f, P_DataSize)), 0));
    if (!Trim(field(f, P_DataType)).empty())
        m.DataType = static_cast<std::int32_t>(Str_To_Int64(Trim(field(f, P_DataType)), 0));
    if (m.Is_Real()) {
        // The widest finite range of the type stands in for blank limits; it is symmetric, hence
        // the negated maximum for the lower one.
        const double range = m.DataType == CIP_REAL ? FLT_MAX : DBL_MAX;
        m.MinReal = real_field(f, P_Min, -range);
        m.MaxReal = real_field(f, P_Max, range);
        m.DefaultReal = real_field(f, P_Default, 0.0);
        m.ValueReal = m.DefaultReal;
        m.Min = m.Max = m.Default = m.Value = 0;
    } else {
        std::int64_t lo, hi;
        Data_Type_Range(m.DataType, m.DataSizeByte, lo, hi);
        m.Min = int_field(f, P_Min, lo);
        m.Max = int_field(f, P_Max, hi);
        m.Default = int_field(f, P_Default, 0);
        m.Value = m.Default;
        m.MinReal = m.MaxReal = m.DefaultReal = m.ValueReal = 0;
    }
    const std::string e = drop_final_semicolon(enumText);
    m.Enum = !e.empty();
    if (!m.Enum) return;
    // The enumeration is a flat list of value and text in turn: 0,"Off",1,"On" gives two entries.
    // The loop condition k + 1 < size drops a last value that has no text.
    const auto pairs = Split_Delimited(e);
    for (size_t k = 0; k + 1 < pairs.size(); k += 2)
        m.Add_Enum(Str_To_Int(Trim(pairs[k]), 0), Trim(pairs[k + 1]));
}

// Copies what decode_parameter produced and leaves BitSize, ParamName and Empty alone, since those
// come from the member's own place in the assembly. A field newly filled by decode_parameter must
// be added here too, or repeated references will lack it.
void copy_parameter(TTC_ParamObj& m, const TTC_ParamObj& from) {
    m.Name = from.Name;
    m.DataSizeByte = from.DataSizeByte;
    m.DataType = from.DataType;
    m.Min = from.Min;
    m.Max = from.Max;
    m.Default = from.Default;
    m.Value = from.Value;
    m.MinReal = from.MinReal;
    m.MaxReal = from.MaxReal;
    m.DefaultReal = from.DefaultReal;
    m.ValueReal = from.ValueReal;
    m.Enum = from.Enum;
    m.ListEnum = from.ListEnum;
    m.EnumString = from.EnumString;
}

// The separator goes in front of a byte when the text already has one, so no comma trails: 10 and
// then 255 give "0x0A,0xFF". The mask keeps the width at two hex digits.
void add_byte(std::string& out, unsigned v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", v & 0xFFu);
    if (!out.empty()) out += ',';
    out += buf;
}

}  // namespace

// One pass with i at the start of the next field. For "a,""b""",5, the quoted branch yields a,"b"
// and stops behind the closing quote, the plain branch yields 5, and the final comma adds an empty
// field: three in all. An empty text gives no fields.
std::vector<std::string> Split_Delimited(const std::string& text) {
    std::vector<std::string> out;
    const std::string_view t(text);
    const size_t n = t.size();
    size_t i = 0;
    while (i < n) {
        std::string f;
        if (t[i] == '"') {
            // Up to the closing quote, a doubled quote standing for one; the runs between go at once.
            ++i;
            while (i < n) {
                // find returns npos when no quote is left; min turns that into n, so an unclosed
                // string simply runs to the end of the text.
                const size_t q = std::min(t.find('"', i), n);
                f.append(t.substr(i, q - i));
                i = q;
                if (i == n) break;
                if (i + 1 < n && t[i + 1] == '"') {
                    f += '"';
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
        } else {
            const size_t comma = std::min(t.find(',', i), n);
            f.assign(t.substr(i, comma - i));
            i = comma;
        }
        out.push_back(std::move(f));
        // With no comma here, i stays on the text behind a closing quote and the next round reads
        // it as a field of its own. A comma in last place needs the extra empty field because the
        // loop ends before it could produce one.
        if (i < n && t[i] == ',') {
            ++i;
            if (i == n) out.emplace_back();
        }
    }
    return out;
}

void Data_Type_Range(std::int32_t DataType, std::int32_t DataSizeByte, std::int64_t& Min, std::int64_t& Max) {
    Min = 0;
    // Min is already 0, so the unsigned cases set just Max. The fallback by size treats 8 bytes or
    // more apart because shifting a 64-bit one by 64 is undefined; 3 bytes give (1 << 24) - 1 =
    // 16777215.
    switch (DataType) {
        case 0xC1: Max = 1; return;                                   // BOOL
        case 0xC2: Min = INT8_MIN; Max = INT8_MAX; return;            // SINT
        case 0xC3: Min = INT16_MIN; Max = INT16_MAX; return;          // INT
        case 0xC4: Min = INT32_MIN; Max = INT32_MAX; return;          // DINT
        case 0xC5: Min = INT64_MIN; Max = INT64_MAX; return;          // LINT
        case 0xC6: case 0xD1: Max = UINT8_MAX; return;                // USINT, BYTE
        case 0xC7: case 0xD2: Max = UINT16_MAX; return;               // UINT, WORD
        case 0xC8: case 0xD3: Max = UINT32_MAX; return;               // UDINT, DWORD
        case 0xC9: case 0xD4: Max = INT64_MAX; return;                // ULINT, LWORD (as far as 64 signed bits go)
        default: break;
    }
    // Any other type: the unsigned range of its size.
    if (DataSizeByte <= 0) Max = 0;
    else if (DataSizeByte >= 8) Max = INT64_MAX;
    else Max = static_cast<std::int64_t>((1ULL << (8 * DataSizeByte)) - 1);
}

// The two real types have a fixed width whatever DataSizeByte says, exactly as GetConfigStrData
// writes them. Both methods must change together, or Config_Bytes will no longer match the text. A
// negative size counts as 0.
std::int64_t TTC_ParamObj::Byte_Count() const {
    if (DataType == CIP_REAL) return 4;
    if (DataType == CIP_LREAL) return 8;
    return std::max<std::int64_t>(0, DataSizeByte);
}

std::string TTC_ParamObj::GetEnumString() const {
    for (const auto& e : ListEnum)
        if (static_cast<std::int64_t>(e.Value) == Value) return e.Description;
    return {};
}

// Despite its name it changes nothing: the caller has to assign the result to Value.
std::int64_t TTC_ParamObj::SetValueFromEnum(const std::string& Val_Enum) const {
    for (const auto& e : ListEnum)
        if (e.Description == Val_Enum) return e.Value;
    return Default;
}

void TTC_ParamObj::Add_Enum(std::int32_t value, std::string description) {
    EnumString.push_back(description);
    ListEnum.push_back({value, std::move(description)});
}

void TTargetConfig::DecodeTargetConf() {
    enip::EdsFile eds;
    // Returns before touching a field, so members decoded earlier stay in the list.
    if (enip::load_eds(FileName, eds) != enip::EdsLoad::Read) return;
    DecodeTargetConf(eds);
}

void TTargetConfig::DecodeTargetConf(const enip::EdsFile& eds) { DecodeAssemblyObj(Find_Assembly_Object(eds), eds); }

std::string TTargetConfig::Find_Assembly_Object(const enip::EdsFile& eds) const {
    const auto* sec = eds.section("Assembly");
    const auto* e = sec ? sec->find(Trim(Format)) : nullptr;
    return e ? std::string(e->value) : std::string();
}

std::string TTargetConfig::find_Param_Enum_Object(const std::string& Param, const enip::EdsFile& eds,
                                                  std::string& EnumStr) const {
    EnumStr.clear();
    const auto* sec = eds.section("Params");
    if (!sec) return {};
    // The enumeration key shares the parameter's suffix: "Param12" loses its first five characters
    // and becomes "Enum12". The min keeps substr from throwing on a name shorter than five.
    const std::string enumKey = "Enum" + Param.substr(std::min<size_t>(5, Param.size()));
    if (const auto* e = sec->find(enumKey)) EnumStr = std::string(e->value);
    const auto* p = sec->find(Param);
    return p ? std::string(p->value) : std::string();
}

bool TTargetConfig::DecodeAssemblyObj(const std::string& AssemObj, const enip::EdsFile& eds) {
    const std::string text = drop_final_semicolon(AssemObj);
    if (text.empty()) return false;
    const auto f = Split_Delimited(text);
    // At least seven fields are needed, six of header and one of member data; a shorter entry
    // leaves the object unchanged.
    if (f.size() <= A_First_Member) return false;
    AO_Name = f[A_Name];
    AO_SizeBit = f[A_Size];
    // Members come in pairs after the header, so ten fields give (10 - 6) / 2 = 2. A single field
    // left over is ignored.
    const size_t members = (f.size() - A_First_Member) / 2;
    // One past the bound is enough to tell that the configuration is too large.
    const size_t kept = std::min<size_t>(members, Max_Config_Members + 1);
    ListParamObject.reserve(ListParamObject.size() + kept);
    // New members are appended after those already in the list, and the decoding loop below starts
    // at the first new one.
    const size_t first = ListParamObject.size();
    // The whole list is built before decoding starts. The map below keeps views into the ParamName
    // strings, and a push_back that moved the elements could leave those views dangling; for the
    // same reason ParamName must not change during the second loop.
    for (size_t k = 0; k < kept; ++k) {
        TTC_ParamObj m;
        m.BitSize = f[A_First_Member + 2 * k];
        m.ParamName = f[A_First_Member + 2 * k + 1];
        ListParamObject.push_back(std::move(m));
    }
    // The first member of each reference, so a repeated one copies it without a search.
    std::unordered_map<std::string_view, size_t> firstOf;
    firstOf.reserve(kept);
    for (size_t k = first; k < ListParamObject.size(); ++k) {
        TTC_ParamObj& m = ListParamObject[k];
        // A pair without a reference is filler. It has no type and value 0, so it is written as
        // zero bytes: a size of "16" bits takes 16 / 8 = 2 bytes, while fewer than 8 bits take
        // none.
        if (m.ParamName.empty()) {
            m.Empty = true;
            m.DataSizeByte = Str_To_Int(m.BitSize, 0) / 8;
            continue;
        }
        auto [earlier, fresh] = firstOf.emplace(m.ParamName, k);
        if (!fresh) {
            copy_parameter(m, ListParamObject[earlier->second]);
            continue;
        }
        std::string enumText;
        const std::string paramText = find_Param_Enum_Object(m.ParamName, eds, enumText);
        decode_parameter(m, paramText, enumText);
    }
    return false;
}

std::int64_t TTargetConfig::Config_Bytes() const {
    std::int64_t bytes = 0;
    for (const auto& m : ListParamObject) bytes += m.Byte_Count();
    // The -1 for a missing or unreadable Size can never win, as the sum is at least 0. The 64-bit
    // sum holds large sizes from the file without overflow.
    return std::max<std::int64_t>(bytes, Str_To_Int(Size, -1));
}

bool TTargetConfig::Within_Bounds() const {
    // Tested apart from the bytes because members may occupy no bytes at all; this is what catches
    // the one extra member kept by DecodeAssemblyObj.
    if (ListParamObject.size() > static_cast<size_t>(Max_Config_Members)) return false;
    return Config_Bytes() <= Max_Data_Segment_Bytes;
}

std::string TTargetConfig::GetConfigStrData() const {
    std::string out;
    int written = 0;
    // A configuration beyond the bounds is never kept; the cap only guards the text's length.
    auto put = [&](unsigned v) {
        if (written >= Max_Data_Segment_Bytes) return;
        add_byte(out, v);
        ++written;
    };
    for (const auto& m : ListParamObject) {
        if (m.DataType == CIP_REAL) {
            // Clamped first, since converting a double beyond the float range is undefined in C++.
            const float f = static_cast<float>(std::clamp<double>(m.ValueReal, -FLT_MAX, FLT_MAX));
            std::uint32_t bits;
            std::memcpy(&bits, &f, sizeof bits);
            // Taking the bits by shifts puts the low byte first whatever the host's byte order:
            // 1.0 is 0x3F800000 and becomes 0x00,0x00,0x80,0x3F.
            for (int i = 0; i < 4; ++i) put((bits >> (8 * i)) & 0xFFu);
        } else if (m.DataType == CIP_LREAL) {
            std::uint64_t bits;
            std::memcpy(&bits, &m.ValueReal, sizeof bits);
            for (int i = 0; i < 8; ++i) put(static_cast<unsigned>((bits >> (8 * i)) & 0xFFu));
        } else {
            const auto v = static_cast<std::uint64_t>(m.Value);
            const std::int64_t n = std::min<std::int64_t>(m.DataSizeByte, Max_Data_Segment_Bytes);
            // Integers go out low byte first in two's complement, so -2 in two bytes is 0xFE,0xFF.
            // Bytes beyond the eighth are 0, which also avoids a shift by 64 or more.
            for (std::int64_t i = 0; i < n; ++i) put(i < 8 ? static_cast<unsigned>((v >> (8 * i)) & 0xFFu) : 0u);
        }
    }
    // The cap on size is what lets the padding loop end: put stops counting at the maximum, so a
    // larger target would never be reached.
    const int size = std::min(Str_To_Int(Size, -1), Max_Data_Segment_Bytes);
    while (written < size) put(0);
    return out;
}

TTargetConfig CopyTargetConf(const TTargetConfig& app) { return app; }

}  // namespace tvk
