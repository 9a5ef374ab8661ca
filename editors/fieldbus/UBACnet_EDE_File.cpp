#include "editors/fieldbus/UBACnet_EDE_File.h"

#include "core/ParGenKeys.h"
#include "platform/AtomicFile.h"
#include "platform/Encoding.h"
#include "platform/Error.h"
#include "platform/UiServices.h"
#include "platform/Xml.h"
#include "shell/GeneratorStep.h"
#include "shell/Headless.h"
#include "shell/ProjectFile.h"
#include "shell/ULanguage.h"
#include "shell/UComon.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <utility>

namespace tvk {

namespace {

constexpr const char* Maker_Name = "Tavrik";
constexpr int Text_Overwrite = 34;
constexpr size_t Short_Name_Chars = 16;
constexpr size_t Long_Name_Chars = 32;

struct Object_Type_Entry {
    const char* dataType;
    int objectType;
};

// BACnetObjectType of the data types the editors offer (and two more the device knows).
constexpr Object_Type_Entry Object_Types[] = {
    {"ANALOG INPUT", 0},          {"ANALOG OUT", 1},           {"ANALOG VALUE", 2},
    {"BINARY INPUT", 3},          {"BINARY OUT", 4},           {"BINARY VALUE", 5},
    {"MULTI STATE INPUT", 13},    {"MULTI STATE OUTPUT", 14},  {"MULTI STATE VALUE", 19},
    {"LIFE SAFETY POINT", 21},    {"LIFE SAFETY ZONE", 22},    {"ACCUMULATOR", 23},
    {"ACCESS DOOR", 30},          {"CHARACTERSTRING VALUE", 40}, {"DATETIME VALUE", 44},
    {"INTEGER VALUE", 45},        {"LARGE ANALOG VALUE", 46},  {"POSITIVE INTEGER VALUE", 48},
};

// The sixteen columns of EDE layout 2; the object lines fill 1-6 and the unit code (15).
constexpr int EDE_Columns = 16;
constexpr int EDE_Mandatory_Columns = 5;
constexpr int EDE_Unit_Column = 15;
constexpr const char* Column_Titles =
    "# keyname;device obj.-instance;object-name;object-type;object-instance;description;present-value-default;"
    "min-present-value;max-present-value;settable;supports COV;hi-limit;low-limit;state-text-reference;unit-code;"
    "vendor-specific-address;";

std::string two(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// What a byte of a text field becomes: ";" a ",", '"' a "'", a control character a blank.
struct Field_Bytes {
    std::array<char, 256> to{};
    Field_Bytes() {
        for (int b = 0; b < 256; ++b) to[static_cast<size_t>(b)] = static_cast<char>(b);
        for (int b = 0; b < 0x20; ++b) to[static_cast<size_t>(b)] = ' ';
        to[0x7F] = ' ';
        to[';'] = ',';
        to['"'] = '\'';
    }
};

const Field_Bytes& field_bytes() {
    static const Field_Bytes field;
    return field;
}

void append_field(std::string& out, std::string_view text) {
    const Field_Bytes& field = field_bytes();
    const size_t at = out.size();
    out.append(text);
    for (char *p = out.data() + at, *end = out.data() + out.size(); p < end; ++p) *p = field.to[static_cast<unsigned char>(*p)];
}

// Writers of an object line into room made for it; each gives the end of what it wrote.
char* put(char* p, std::string_view text) {
    std::memcpy(p, text.data(), text.size());
    return p + text.size();
}

char* put_field(char* p, std::string_view text) {
    const char* const to = field_bytes().to.data();
    for (const char *c = text.data(), *end = c + text.size(); c != end; ++c) *p++ = to[static_cast<unsigned char>(*c)];
    return p;
}

constexpr size_t Number_Room = 20;
// What a line holds besides its device instance, mnemonic and name: three numbers, the unit,
// the separators and the line end.
constexpr size_t Line_Room = 4 * Number_Room + 32;

char* put_number(char* p, long long v) { return std::to_chars(p, p + Number_Room, v).ptr; }

struct Object_Line {
    std::string_view device;     // the device instance, as a field
    std::string_view mnemonic;   // the whole mnemonic
    std::string_view name;       // its first characters
    int type, instance, unit;
};

// key name; device instance; object name; object type; object instance; description; then the
// columns 7 to 16, of which only the unit code (15) is filled; CR LF.
void append_object_line(std::string& lines, const Object_Line& o) {
    const size_t at = lines.size();
    lines.resize(at + 2 * o.device.size() + o.mnemonic.size() + 2 * o.name.size() + Line_Room);
    char* p = lines.data() + at;
    p = put(p, o.device);
    *p++ = '_';
    p = put_field(p, o.mnemonic);
    *p++ = '_';
    p = put_number(p, o.instance);
    *p++ = ';';
    p = put(p, o.device);
    *p++ = ';';
    char* const name = p;
    p = put_field(p, o.name);
    const std::string_view nameField(name, static_cast<size_t>(p - name));
    *p++ = ';';
    p = put_number(p, o.type);
    *p++ = ';';
    p = put_number(p, o.instance);
    *p++ = ';';
    p = put(p, nameField);   // the description: the name again
    p = put(p, ";;;;;;;;;");
    p = put_number(p, o.unit);
    p = put(p, ";;\r\n");
    lines.resize(static_cast<size_t>(p - lines.data()));
}

EDE_Clock& clock_in_use() {
    static EDE_Clock clock;
    return clock;
}

std::tm local_now() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

// The object rows of a section; more than the editor holds stop the run.
size_t object_rows(pugi::xml_node section) {
    size_t rows = 0;
    for (pugi::xml_node n = section.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element && ++rows > static_cast<size_t>(BACnet_EDE_Run::Max_Section_Rows))
            throw Error("BACnet_Slave.xml: \"" + std::string(section.name()) + "\" holds more than " +
                        std::to_string(BACnet_EDE_Run::Max_Section_Rows) + " objects");
    return rows;
}

// An engineering unit as the number rule reads it; one to five plain digits are read at once.
int unit_number(std::string_view text) {
    if (text.empty() || text.size() > 5 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return Str_To_Int(std::string(text), -1);
    int v = 0;
    for (char c : text) v = v * 10 + (c - '0');
    return v;
}

// The text of an attribute the row needs (require_attr's error when it is absent).
const char* needed_attr(pugi::xml_node row, const char* name) {
    const pugi::xml_attribute a = row.attribute(name);
    if (!a) require_attr(row, name);
    return a.value();
}

std::string where(const char* section, int row) {
    return "BACnet_Slave.xml, \"" + std::string(section) + "\", row " + std::to_string(row) + ": ";
}

}  // namespace

int Get_EDE_Object_Type(std::string_view dataType) {
    // Blanks and control characters at both ends do not count, nor does the letter case.
    while (!dataType.empty() && static_cast<unsigned char>(dataType.front()) <= ' ') dataType.remove_prefix(1);
    while (!dataType.empty() && static_cast<unsigned char>(dataType.back()) <= ' ') dataType.remove_suffix(1);
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    for (const auto& e : Object_Types) {
        const std::string_view name = e.dataType;
        if (name.size() == dataType.size() &&
            std::equal(name.begin(), name.end(), dataType.begin(), [&](char x, char y) { return x == upper(y); }))
            return e.objectType;
    }
    return 0;
}

std::string Get_EDE_Time_Stamp(const std::tm& t) {
    return two(t.tm_hour) + ":" + two(t.tm_min) + ":" + two(t.tm_sec) + " " + two(t.tm_mday) + "/" +
           two(t.tm_mon + 1) + "/" + std::to_string(t.tm_year + 1900);
}

std::string Get_EDE_Project_Tag() { return {}; }

std::string EDE_Field(std::string_view text) {
    std::string out;
    append_field(out, text);
    return out;
}

std::string_view EDE_First_Chars(std::string_view text, size_t n) {
    // Plain ASCII up to there: one byte a character.
    const size_t ascii = std::min(n, text.size());
    bool plain = true;
    for (size_t k = 0; k < ascii && plain; ++k) plain = static_cast<unsigned char>(text[k]) < 0x80;
    if (plain && (ascii == text.size() || (static_cast<unsigned char>(text[ascii]) & 0xC0) != 0x80))
        return text.substr(0, ascii);
    size_t i = 0;
    for (size_t chars = 0; i < text.size() && chars < n; ++chars) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return text.substr(0, i);
}

void BACnet_EDE_Run::Reset_EDE_Instance_Counters() {
    counters_.fill(-1);
    for (const auto& e : Object_Types) counters_[static_cast<size_t>(e.objectType)] = 0;
}

int BACnet_EDE_Run::Next_EDE_Object_Instance(int objectType) {
    if (objectType < 0 || objectType >= static_cast<int>(counters_.size())) return 0;
    int& counter = counters_[static_cast<size_t>(objectType)];
    return counter < 0 ? 0 : counter++;
}

void BACnet_EDE_Run::Load_BACnet_Device_Settings(const std::filesystem::path& parGen) {
    EDE_Device_Instance.clear();
    EDE_Long_Names = false;
    const ParGen_Keys keys = Read_ParGen_Keys(parGen);
    if (!keys.error.empty()) throw Error(keys.error);
    EDE_Device_Instance = keys.Device_Instance();
    EDE_Long_Names = keys.Long_Object_Names();
}

void BACnet_EDE_Run::Load_BACnet_Slave_Objects(const std::filesystem::path& slaveFile) {
    std::error_code ec;
    if (!std::filesystem::exists(slaveFile, ec)) return;
    // Room, before anything else is read, for the longest lines as many rows as a run takes
    // can make (see append_object_line), and for the head that goes in front of them: the text
    // is never moved while it grows.
    const size_t nameBytes = 4 * (EDE_Long_Names ? Long_Name_Chars : Short_Name_Chars);
    const size_t rowRoom = 2 * EDE_Field(EDE_Device_Instance).size() + 2 * nameBytes + Line_Room;
    lines_.reserve(lines_.size() + std::filesystem::file_size(slaveFile, ec) + 2 * Max_Section_Rows * rowRoom + 4096);
    std::string bytes;
    pugi::xml_document doc;
    xml::load_in_place(doc, bytes, slaveFile);
    const pugi::xml_node root = xml::first_node(doc);
    // Both sections are looked up first: a file without one of them writes nothing.
    const pugi::xml_node read = require_child(root, "BACnet_in_Read");
    const pugi::xml_node write = require_child(root, "BACnet_in_Write");
    object_rows(read);    // a section of more rows than the editor holds stops the run
    object_rows(write);
    load_section(read);
    load_section(write);
}

void BACnet_EDE_Run::load_section(pugi::xml_node section) {
    const size_t nameChars = EDE_Long_Names ? Long_Name_Chars : Short_Name_Chars;
    const std::string device = EDE_Field(EDE_Device_Instance);
    int row = 0;
    std::string lastType;
    int type = 0;
    for (pugi::xml_node n = section.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        ++row;
        const char* dataType = needed_attr(n, "Data_Type");
        const std::string_view unitText = needed_attr(n, "Eng_Unit");
        const std::string_view mnemonic = needed_attr(n, "Mnemonic");
        const int unit = unit_number(unitText);
        if (unit < 0 || unit > 65535)
            throw Error(where(section.name(), row) + "the engineering unit \"" + std::string(unitText) +
                        "\" is not a number between 0 and 65535");
        // Rows mostly repeat the data type of the row before.
        if (std::strcmp(dataType, lastType.c_str()) != 0) {
            lastType = dataType;
            type = Get_EDE_Object_Type(dataType);
        }
        append_object_line(lines_, {device, mnemonic, EDE_First_Chars(mnemonic, nameChars), type,
                                    Next_EDE_Object_Instance(type), unit});
        ++objects_;
    }
}

std::string BACnet_EDE_Run::EDE_Text(const std::string& confName, const std::tm& now) {
    std::string kinds = "# ";
    for (int c = 1; c <= EDE_Columns; ++c) kinds += (c <= EDE_Mandatory_Columns ? "mandatory;" : "optional;");
    const std::string head[] = {
        "PROJECT_NAME; " + std::string(Maker_Name) + "-" + Get_EDE_Project_Tag() + "-" + EDE_Field(confName) + ";;;;;;",
        "VERSION_OF_REFERENCEFILE;1.0;;;;;;",
        "TIMESTAMP_OF_LAST_CHANGE;" + Get_EDE_Time_Stamp(now) + ";;;;;;",
        "AUTHOR_OF_LAST_CHANGE;" + std::string(Maker_Name) + ";;;;;;",
        "VERSION_OF_LAYOUT;2;;;;;;",
        kinds,
        Column_Titles,
    };
    std::string top;
    for (const std::string& h : head) top.append(h).append("\r\n");
    // The object lines stay where they are: the head goes in front of them.
    lines_.insert(0, top);
    objects_ = 0;
    return std::move(lines_);
}

void BACnet_EDE_Run::Write_EDE_Lines(const std::filesystem::path& path, const std::string& confName,
                                     const std::tm& now) {
    write_file_atomic(path, cp1252_text(EDE_Text(confName, now)));
}

void Set_EDE_Clock(EDE_Clock clock) { clock_in_use() = std::move(clock); }

void Generate_EDE_File(const std::filesystem::path& path) {
    BACnet_EDE_Run run;
    run.Reset_EDE_Instance_Counters();
    run.Load_BACnet_Device_Settings(File_ParGen);
    run.Load_BACnet_Slave_Objects(File_BACnet_Slave);
    run.Write_EDE_Lines(path, Conf_Name, clock_in_use() ? clock_in_use()() : local_now());
}

void Create_EDE_File(const std::string& path) { Generate_EDE_File(path); }

std::string EDE_File_Name(const std::string& chosen) {
    if (chosen.size() >= 4 && Upper(chosen.substr(chosen.size() - 4)) == ".CSV") return chosen;
    return chosen + ".csv";
}

void BACnet_EDE_File() {
    const auto chosen = Choose_Output_File("CSV (MS-DOS) (*.csv)|*.csv", "", Text_Overwrite, MsgIcon::Confirmation,
                                           Buttons::YesNoCancel, EDE_File_Name);
    if (!chosen) return;
    Run_Generator([&] {
        Create_EDE_File(*chosen);
        return std::string();
    });
}

TVK_HEADLESS_GENERATE(ede, BACnet_EDE_File);

}  // namespace tvk
