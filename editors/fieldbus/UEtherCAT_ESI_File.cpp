/*
 * Turns the saved EtherCAT variables and the device's identity keys into an ESI document.
 * Save_ESI_File asks for a path, and Create_ESI_File loads the rules, renders the text and writes
 * it. Load_EtherCAT_Rules has to run before Text(), because it fills the two lists and the input
 * byte count from which the outputs' start address follows. A refusal comes back as a message,
 * with an empty one meaning success, while files that cannot be read or parsed are reported by
 * exceptions. Writer gathers the whole document in memory before anything reaches the disk.
 */
#include "editors/fieldbus/UEtherCAT_ESI_File.h"

#include "core/ParGenKeys.h"
#include "editors/fieldbus/FieldbusGenerators.h"
#include "editors/fieldbus/UEtherCATSlave.h"
#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/UiServices.h"
#include "platform/Xml.h"
#include "shell/GeneratorStep.h"
#include "shell/Headless.h"
#include "shell/ProjectFile.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace tvk {

namespace {

// A refusal is put together from T_Not_Written, the section's name and one of the others;
// T_Bit_Length is followed by the variable's name too.
enum Txt { T_Not_Written = 3351, T_Too_Many = 3352, T_Bit_Length = 3353, T_Outputs_Start = 3354 };

// Upper-case hexadecimal digits, at least width of them.
std::string hex(std::uint64_t v, int width) {
    std::string digits;
    // Runs at least once, so 0 gives one digit before padding. With width 4, 10 becomes "000A"; a
    // longer number keeps all its digits.
    do {
        digits.insert(digits.begin(), "0123456789ABCDEF"[v & 0xF]);
        v >>= 4;
    } while (v);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    return digits;
}

std::string esc(const std::string& s) { return xml::escape_text(s); }

// The document's text at two blanks per level, each line ended by CR LF, written into one
// buffer as it goes.
struct Writer {
    std::string out;
    bool inLine = false;
    explicit Writer(size_t room) { out.reserve(room); }
    // A line is ended only when the next one starts or the text is finished, so callers may keep
    // appending to the returned buffer.
    std::string& start(int level) {
        end_line();
        out.append(static_cast<size_t>(2 * level), ' ');
        inLine = true;
        return out;
    }
    void end_line() {
        if (inLine) out += "\r\n";
        inLine = false;
    }
    void blank() { start(0); }
    void line(int level, std::string_view text) { start(level) += text; }
    // Tag, value and attributes go in as they are, here and in attr(), so text from the project
    // has to pass through esc first.
    void text(int level, std::string_view tag, std::string_view value, std::string_view attrs = {}) {
        start(level).append("<").append(tag).append(attrs).append(">").append(value).append("</").append(tag).append(">");
    }
    void open(int level, std::string_view tag, std::string_view attrs = {}) {
        start(level).append("<").append(tag).append(attrs).append(">");
    }
    void close(int level, std::string_view tag) { start(level).append("</").append(tag).append(">"); }
    std::string finish() {
        end_line();
        return std::move(out);
    }
};

std::string attr(const char* name, std::string_view value) {
    std::string a = std::string(" ") + name + "=\"";
    a.append(value);
    return a += '"';
}

void sync_manager(Writer& w, const std::string& start, const char* control, const char* size, const char* enable,
                  const char* text) {
    w.text(4, "Sm", text,
           attr("MinSize", "0") + attr("MaxSize", "0") + attr("DefaultSize", size) + attr("StartAddress", "#x" + start) +
               attr("ControlByte", control) + attr("Enable", enable));
}

// What differs between the two directions. sm is the place, counted from 0, of the sync manager
// among those Text() writes; the bases are the indexes of the first PDO and the first entry.
struct PdoKind {
    const char* tag;
    const char* sm;
    unsigned pdoBase;
    const char* prefix;
    unsigned entryBase;
};

// Puts up to 16 variables in each PDO, while the entry indexes run on across PDOs: output 16,
// counted from 0, opens PDO #x1601 named Outputs_001 and has entry #x7010. An empty list writes
// nothing.
void pdo_blocks(Writer& w, const std::vector<TEtherCAT_Rule>& rules, const PdoKind& k) {
    int freeBits = 8;
    // The padding entry is indented with tabs and not with Writer's blanks, so its lines go out at
    // level 0 with the tabs in their text.
    const std::string tabs5(5, '\t'), tabs6(6, '\t');
    for (size_t i = 0; i < rules.size(); ++i) {
        if (i % 16 == 0) {
            const int pdo = static_cast<int>(i / 16);
            w.open(4, k.tag, attr("Mandatory", "true") + attr("Fixed", "true") + attr("Sm", k.sm));
            w.text(5, "Index", "#x" + hex(k.pdoBase + static_cast<unsigned>(pdo), 4));
            w.text(5, "Name", std::string(k.prefix) + Format_3_Digits(pdo));
            w.blank();
        }
        const TEtherCAT_Rule& r = rules[i];
        w.open(5, "Entry");
        w.text(6, "Index", "#x" + hex(k.entryBase + static_cast<unsigned>(i), 4));
        w.text(6, "SubIndex", "0");
        w.text(6, "BitLen", std::to_string(r.Length));
        w.text(6, "Name", esc(r.Name));
        w.text(6, "DataType", esc(r.DataType));
        w.close(5, "Entry");
        w.blank();
        // Counts down the free bits of the current byte. Three BITs followed by an INT leave 5,
        // which go out as one padding entry; an eighth BIT fills the byte and needs none.
        if (r.DataType != "BIT") {
            freeBits = 8;
        } else if (--freeBits == 0) {
            freeBits = 8;
        } else if (i + 1 == rules.size() || rules[i + 1].DataType != "BIT") {
            // The rest of the byte is padding; the run may have crossed into the next PDO.
            w.line(0, tabs5 + "<Entry>");
            w.line(0, tabs6 + "<Index>#x0</Index>");
            w.line(0, tabs6 + "<SubIndex>0</SubIndex>");
            w.line(0, tabs6 + "<BitLen>" + std::to_string(freeBits) + "</BitLen>");
            w.line(0, tabs5 + "</Entry>");
            w.blank();
            freeBits = 8;
        }
        if (i % 16 == 15) w.close(4, k.tag);
    }
    // The loop closes a PDO only after its sixteenth variable, so a last one with fewer is closed
    // here.
    if (!rules.empty() && rules.size() % 16 != 0) w.close(4, k.tag);
}

// Reads the enabled rows of one section into rules; input bytes are counted when bytes is given.
std::string read_rules(pugi::xml_node section, const char* name, std::vector<TEtherCAT_Rule>& rules,
                       std::int64_t* bytes) {
    int bit = 0;
    bool run = false;
    int rows = 0;
    for (pugi::xml_node row = section.first_child(); row; row = row.next_sibling()) {
        if (row.type() != pugi::node_element) continue;
        // Disabled rows count too, so a 257th element is refused whatever its state.
        if (++rows > ESI_Max_Rules) return T(T_Not_Written) + name + T(T_Too_Many);
        if (attr_or(row, "Enable", "") != "Y") continue;
        TEtherCAT_Rule r = Conv_EtherCAT_Type(attr_or(row, "Type", ""), attr_or(row, "Length", ""));
        r.Name = attr_or(row, "Name", "");
        // A string of 268435455 bytes, 2147483640 bits, still passes; one byte more is refused.
        if (r.Length > INT_MAX) return T(T_Not_Written) + name + T(T_Bit_Length) + xml::xml_safe(r.Name);
        // Packs BITs as Calc_Position_Bit does: nine in a row take two bytes, and another type
        // ends the run. The outputs pass null, since Outputs_Start needs only the size of the
        // inputs.
        if (bytes) {
            if (r.DataType != "BIT") {
                run = false;
                *bytes += r.Length / 8;
            } else if (!run) {
                run = true, bit = 1, ++*bytes;
            } else if (++bit > 8) {
                bit = 1, ++*bytes;
            }
        }
        rules.push_back(std::move(r));
    }
    return {};
}

// A 16 x 14 bitmap file of 16 colours: a white tile with a dark blue "T".
std::string make_picture() {
    // Four bits per pixel make 8 bytes a row, already the multiple of four that the bitmap format
    // asks for. The pixels start at byte 118 and the whole bitmap has 230 bytes.
    const int w = 16, h = 14, rowBytes = 8, palette = 16 * 4, pixels = rowBytes * h, offset = 14 + 40 + palette;
    std::vector<unsigned char> b;
    auto u16 = [&](unsigned v) { b.push_back(v & 0xFF), b.push_back((v >> 8) & 0xFF); };
    auto u32 = [&](unsigned v) { u16(v & 0xFFFF), u16(v >> 16); };
    b.push_back('B'), b.push_back('M');
    u32(offset + pixels), u32(0), u32(offset);
    u32(40), u32(w), u32(h), u16(1), u16(4), u32(0), u32(pixels), u32(2835), u32(2835), u32(16), u32(0);
    const unsigned colours[16] = {0xFFFFFF, 0x803000};  // white, dark blue (stored blue, green, red)
    for (unsigned c : colours) b.push_back(c & 0xFF), b.push_back((c >> 8) & 0xFF), b.push_back(c >> 16), b.push_back(0);
    for (int y = h - 1; y >= 0; --y) {  // bottom row first
        for (int x = 0; x < w; x += 2) {
            // y counts from the top: the bar covers rows 2 to 4, the stem rows 5 to 12 at columns
            // 7 and 8. Each byte holds two pixels, the left one in the high half, so the stem
            // gives 01 and then 10.
            auto ink = [&](int px) { return (y >= 2 && y <= 4 && px >= 2 && px <= 13) || (y > 4 && y <= 12 && px >= 7 && px <= 8); };
            b.push_back(static_cast<unsigned char>((ink(x) ? 1 : 0) << 4 | (ink(x + 1) ? 1 : 0)));
        }
    }
    std::string s;
    for (unsigned char c : b) s += hex(c, 2);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

const std::string& ESI_Picture() {
    static const std::string picture = make_picture();
    return picture;
}

std::string Format_3_Digits(int n) {
    if (n <= 9) return "00" + std::to_string(n);
    if (n <= 99) return "0" + std::to_string(n);
    return std::to_string(n);
}

// " int16 " gives INT with 16 bits whatever the length says, and a string of length "10" gives
// STRING(10) with 80 bits. Name stays empty for read_rules to fill.
TEtherCAT_Rule Conv_EtherCAT_Type(const std::string& type, const std::string& length) {
    const std::string t = Upper(Trim(type));
    struct Fixed {
        const char* type;
        const char* dataType;
        int bits;
    };
    static const Fixed fixed[] = {{"BOOL", "BIT", 1},    {"INT8", "SINT", 8},    {"INT16", "INT", 16},
                                  {"INT32", "DINT", 32}, {"UINT8", "USINT", 8},  {"UINT16", "UINT", 16},
                                  {"UINT32", "UDINT", 32}, {"FLOAT32", "REAL", 32}};
    for (const Fixed& f : fixed)
        if (t == f.type) return {f.dataType, f.bits, ""};
    if (t == "STRING") {
        // Held where eight times it still fits, so an absurd hand-typed length is caught as too long.
        const std::int64_t bytes = std::min<std::int64_t>(EtherCAT_Var_Size("String", length), INT64_MAX / 8);
        return {"STRING(" + std::to_string(bytes) + ")", 8 * bytes, ""};
    }
    return {"BIT", 1, ""};
}

std::string UEtherCAT_ESI::Node_Address_Text() const { return hex(Node_Address & 0xFF, 2) + hex(Node_Address >> 8, 2); }

// Three times the input bytes, rounded up to a multiple of 4, behind the inputs' start at 0x1000.
// Ten input bytes give 30, then 32, so 0x1020.
std::int64_t UEtherCAT_ESI::Outputs_Start() const { return 0x1000 + 4 * ((3 * Input_Bytes + 3) / 4); }

// Starts from a fresh object, so a second call does not add to the lists of the first. The inputs
// must be read before the limit on Outputs_Start is tested, because that address grows with them.
std::string UEtherCAT_ESI::Load_EtherCAT_Rules() {
    *this = UEtherCAT_ESI{};
    const ParGen_Keys keys = Read_ParGen_Keys(File_ParGen);
    if (!keys.error.empty()) throw Error(keys.error);
    Revision_Number = keys.EtherCAT_Slave_Revision_Number.value;
    Device_Name = keys.EtherCAT_Slave_Name.value;
    Node_Address = keys.Station_Alias();

    pugi::xml_document doc;
    // Without the variables file both lists stay empty and the ESI file is still written, with the
    // identity but no PDO.
    if (load_project(doc, File_EtherCAT_Slave) == LoadResult::Missing) return {};
    const pugi::xml_node vars = require_child(xml::first_node(doc), "EtherCAT_Slave_Variables");
    const pugi::xml_node in = require_child(vars, "EtherCAT_Slave_To_Master");
    const pugi::xml_node out = require_child(vars, "EtherCAT_Master_To_Slave");
    std::string why = read_rules(in, "EtherCAT_Slave_To_Master", Inputs, &Input_Bytes);
    if (why.empty()) why = read_rules(out, "EtherCAT_Master_To_Slave", Outputs, nullptr);
    // The address has to fit in 16 bits. 20478 input bytes give 0xFFFC; one more gives 0x10000 and
    // is refused.
    if (why.empty() && Outputs_Start() > 0xFFFF) why = T(T_Not_Written) + "EtherCAT_Slave_To_Master" + T(T_Outputs_Start);
    return why;
}

std::string UEtherCAT_ESI::Text() const {
    // About a quarter of a kilobyte per variable, and the fixed parts.
    Writer w((Inputs.size() + Outputs.size()) * 256 + 8192);
    const std::string& pic = ESI_Picture();
    const std::string name = esc(Device_Name);
    w.line(0, "<?xml version=\"1.0\"?>");
    w.open(0, "EtherCATInfo",
           attr("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance") +
               attr("xsi:noNamespaceSchemaLocation", "EtherCATInfo.xsd") + attr("Version", "1.6"));
    w.open(1, "Vendor");
    w.text(2, "Id", "#x" + hex(ESI_Vendor_Id, 8));
    w.text(2, "Name", ESI_Vendor_Name);
    w.text(2, "ImageData16x14", pic);
    w.close(1, "Vendor");
    w.open(1, "Descriptions");
    w.open(2, "Groups");
    w.open(3, "Group", attr("SortOrder", "0"));
    w.text(4, "Type", ESI_Group);
    w.text(4, "Name", ESI_Group, attr("LcId", "1031"));
    w.text(4, "Name", ESI_Group, attr("LcId", "1033"));
    w.text(4, "ImageData16x14", pic);
    w.close(3, "Group");
    w.close(2, "Groups");
    w.open(2, "Devices");
    w.open(3, "Device", attr("Physics", "YY"));
    w.text(4, "Type", name,
           attr("ProductCode", std::string("#x") + ESI_Product_Code) +
               attr("RevisionNo", "#x" + hex(static_cast<std::uint32_t>(Revision_Number), 2)));
    w.text(4, "Name", name, attr("LcId", "1033"));
    w.text(4, "Name", name, attr("LcId", "1031"));
    w.open(4, "Info");
    w.open(5, "StateMachine");
    w.open(6, "Timeout");
    w.text(7, "PreopTimeout", "2000");
    w.text(7, "SafeopOpTimeout", "9000");
    w.text(7, "BackToInitTimeout", "5000");
    w.text(7, "BackToSafeopTimeout", "200");
    w.close(6, "Timeout");
    w.close(5, "StateMachine");
    w.open(5, "Mailbox");
    w.open(6, "Timeout");
    w.text(7, "RequestTimeout", "100");
    w.text(7, "ResponseTimeout", "2000");
    w.close(6, "Timeout");
    w.close(5, "Mailbox");
    w.text(5, "IdentificationReg134", "true");
    w.close(4, "Info");
    w.text(4, "GroupType", ESI_Group);
    w.text(4, "Fmmu", "Outputs");
    w.text(4, "Fmmu", "Inputs");
    // The order of these four calls numbers the sync managers 0 to 3, and the PDO blocks below
    // refer to 2 for outputs and 3 for inputs.
    sync_manager(w, "1FFF", "#x26", "0", "0", "MBoxOut");
    sync_manager(w, "1FFF", "#x22", "0", "0", "MBoxIn");
    sync_manager(w, hex(static_cast<std::uint64_t>(Outputs_Start()), 4), "#x64", "1", "1", "Outputs");
    // Must stay equal to the 0x1000 that Outputs_Start counts from.
    sync_manager(w, "1000", "#x20", "1", "1", "Inputs");
    // Rx and Tx are seen from the slave, so what the master sends goes into RxPdo.
    pdo_blocks(w, Outputs, {"RxPdo", "2", 0x1600, "Outputs_", 0x7000});
    pdo_blocks(w, Inputs, {"TxPdo", "3", 0x1A00, "Inputs_", 0x6000});
    w.open(4, "Mailbox", attr("DataLinkLayer", "true"));
    w.line(5, "<EoE />");
    w.line(5, "<CoE" + attr("SdoInfo", "true") + attr("SegmentedSdo", "true") + attr("CompleteAccess", "true") + " />");
    w.line(5, "<FoE />");
    w.close(4, "Mailbox");
    w.open(4, "Dc");
    for (auto [mode, desc, assign] : {std::tuple{"Synchron", "SM-Synchron", "#x0"}, std::tuple{"DC", "DC-Synchron", "#x300"}}) {
        w.open(5, "OpMode");
        w.text(6, "Name", mode);
        w.text(6, "Desc", desc);
        w.text(6, "AssignActivate", assign);
        w.text(6, "CycleTimeSync0", "0", attr("Factor", "1"));
        w.text(6, "ShiftTimeSync0", "0");
        w.text(6, "CycleTimeSync1", "0", attr("Factor", "1"));
        w.close(5, "OpMode");
    }
    w.close(4, "Dc");
    w.open(4, "Eeprom");
    w.text(5, "ByteSize", "2048");
    // The address stands in the middle of fixed digits, so Node_Address_Text has to keep its
    // length of four or everything behind it would shift.
    w.text(5, "ConfigData", "800F00CC8813ff00" + Node_Address_Text() + "00800000");
    w.close(4, "Eeprom");
    w.text(4, "ImageData16x14", pic);
    w.close(3, "Device");
    w.close(2, "Devices");
    w.close(1, "Descriptions");
    w.close(0, "EtherCATInfo");
    return w.finish();
}

// A refusal returns before path is touched, and the text is complete before writing begins.
std::string Create_ESI_File(const std::string& path) {
    UEtherCAT_ESI esi;
    const std::string why = esi.Load_EtherCAT_Rules();
    if (!why.empty()) return why;
    write_file_atomic(path, esi.Text());
    return {};
}

void Save_ESI_File() {
    const auto chosen = Choose_Output_File("EtherCAT ESI File (*.xml)|*.xml", "xml");
    if (chosen) Run_Generator([&] { return Create_ESI_File(*chosen); });
}

TVK_HEADLESS_GENERATE(esi, Save_ESI_File);

}  // namespace tvk
