/*
 * Turns the project's XML files into two binary images held in memory, then writes them to disk.
 * The steps share one state object, reached through Bin_State: the loaders fill its parameter
 * block, CAN table and IO-Link device, and the Put functions serialise those into image buffers at
 * fixed offsets. Order matters: defaults go in before the loaders, the baud rate setting is read
 * before the cycle time is worked out, and the checksum is taken once the block is complete.
 * Saving uses the lengths left by the last compile, so it has to follow a successful one.
 */
#include "core/USaveBincc.h"

#include "editors/can/UCANFrames.h"
#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/UiServices.h"
#include "platform/Xml.h"
#include "shell/Converters.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>

#include <pugixml.hpp>

namespace tvk {

namespace {

// ---- little-endian stores -------------------------------------------------------------------

void put_u8(std::uint8_t* p, std::size_t off, std::uint32_t v) { p[off] = static_cast<std::uint8_t>(v); }

void put_u16(std::uint8_t* p, std::size_t off, std::uint32_t v) {
    p[off] = static_cast<std::uint8_t>(v);
    p[off + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Lowest byte first: 250000 is 0x0003D090 and is stored as 90 D0 03 00. These stores check no
// bounds, so off must leave room for the whole value.
void put_u32(std::uint8_t* p, std::size_t off, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[off + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Points into the static state, so the address stays valid for the life of the program; a later
// Init_Par_Gen_Block changes the bytes behind it.
std::uint8_t* block() { return Bin_State().Par_Gen_Block.data(); }

// Room for len bytes at Pos in Image, else an Error (the tables are bounded, so this never happens).
std::uint8_t* room(std::vector<std::uint8_t>& Image, int Pos, std::size_t len) {
    // The sign is tested first because a negative Pos cast to size_t would become a huge number.
    // Image is not grown here; the largest second image is 32768 + 28 + 512 * 20 = 43036 bytes,
    // well inside its 524288-byte buffer.
    if (Pos < 0 || static_cast<std::size_t>(Pos) + len > Image.size()) throw Error("The device image buffer is too small");
    return Image.data() + Pos;
}

// ---- ParGen.xml keys ------------------------------------------------------------------------

std::optional<std::string> key_text(pugi::xml_node root, const char* key) {
    // Keeps a missing key apart from one that is present but empty, which lets callers give a
    // default to the first case alone.
    xml::ChildText t = xml::child_text(root, key);
    if (!t.found) return std::nullopt;
    return t.text;
}

// def covers a missing key and is also handed to Str_To_Int for the text of a present one.
int key_int(pugi::xml_node root, const char* key, int def) {
    auto t = key_text(root, key);
    return t ? Str_To_Int(*t, def) : def;
}

// An exact text match: a missing key, "true" or "01" all count as off.
bool key_is_one(pugi::xml_node root, const char* key) { return key_text(root, key).value_or("") == "1"; }

// Four octets from key1..key4, each keeping the low 8 bits of its number.
void load_octets(pugi::xml_node root, const std::string& key, const std::array<int, 4>& defs, std::size_t off) {
    // The suffix runs from 1 to 4 while the offset runs from 0 to 3, so "Ethernet_IP1" lands at
    // off. Each octet takes its own default when its key is missing, and a value of 300 is stored
    // as 44.
    for (int i = 0; i < 4; ++i)
        put_u8(block(), off + static_cast<std::size_t>(i), static_cast<std::uint32_t>(key_int(root, (key + std::to_string(i + 1)).c_str(), defs[static_cast<std::size_t>(i)])));
}

// The UTF-16 code units of a UTF-8 text; a byte that starts no valid sequence stands for itself.
std::vector<std::uint16_t> utf16_units(std::string_view s) {
    std::vector<std::uint16_t> out;
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The length comes from the lead byte's top bits: 0 gives 1, 110 gives 2, 1110 gives 3,
        // 11110 gives 4. A stray continuation byte matches none of these and gets 0, which marks
        // it invalid.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        std::uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        // A sequence cut off by the end of the text is rejected here, before the loop below would
        // read past it.
        bool ok = len > 0 && i + static_cast<std::size_t>(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            // Continuation bytes must start with the bits 10 and add six bits each: E2 82 AC
            // builds up to 0x20AC.
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Only one byte is skipped after a bad sequence, so decoding picks up again at the very
        // next byte and a valid character there is kept.
        if (!ok) {
            out.push_back(c);
            ++i;
            continue;
        }
        // Code points above 0xFFFF need a surrogate pair: 0x1F600 less 0x10000 is 0xF600, which
        // splits into 0xD83D and 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<std::uint16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<std::uint16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<std::uint16_t>(cp));
        }
        i += static_cast<std::size_t>(len);
    }
    return out;
}

// Stores one byte per UTF-16 unit, its low eight bits, so a character up to 0xFF takes a single
// byte however long its UTF-8 form was.
void load_device_name(pugi::xml_node root) {
    std::vector<std::uint16_t> units = utf16_units(key_text(root, "Eth_Conn_Device_Name").value_or(""));
    // At most 31 units are copied. The bytes after them are not written here; they are zero
    // because Init_Par_Gen_Block cleared the block, and that ends the name.
    std::size_t n = std::min(units.size(), pgb::Device_Name_Size - 1);
    for (std::size_t i = 0; i < n; ++i) put_u8(block(), pgb::Device_Name + i, units[i]);
}

void load_network(pugi::xml_node root) {
    put_u16(block(), pgb::Net_Flags, key_is_one(root, "Eth_Conn_DHCP_Cable") ? 1 : 0);
    // With DNS off, both server addresses keep the zeros from Init_Par_Gen_Block.
    if (key_is_one(root, "Eth_Conn_Enable_DNS")) {
        load_octets(root, "Eth_Conn_Primary_DNS", {8, 8, 8, 8}, pgb::Primary_DNS);
        load_octets(root, "Eth_Conn_Secondary_DNS", {8, 8, 4, 4}, pgb::Secondary_DNS);
    }
    // These defaults serve a single missing key; the different address set by Init_Par_Gen_Block
    // survives only when ParGen.xml itself is absent.
    load_octets(root, "Ethernet_IP", {192, 168, 0, 10}, pgb::IP_Address);
    load_octets(root, "Ethernet_SM", {255, 255, 255, 0}, pgb::Subnet_Mask);
    load_octets(root, "Ethernet_GAT", {192, 168, 0, 1}, pgb::Gateway);
    if (!key_is_one(root, "Ethernet_EN_GAT"))
        for (std::size_t i = 0; i < 4; ++i) put_u8(block(), pgb::Gateway + i, 255);
}

void load_plc(pugi::xml_node root) {
    put_u32(block(), pgb::PLC_Enable, key_is_one(root, "PLC_ENABLE") ? pgb::PLC_Enable_Word : 0);
    put_u32(block(), pgb::PLC_Type, 0);
    // The type is converted only for an enabled PLC; otherwise the field stays 0, whatever
    // PLC_TYPE says.
    if (key_is_one(root, "PLC_ENABLE"))
        put_u32(block(), pgb::PLC_Type, static_cast<std::uint32_t>(Conv_PLC_Type(key_text(root, "PLC_TYPE").value_or(""))));
}

// ---- CAN frame files ------------------------------------------------------------------------

// How the compiler reads one CAN frame file. typeDefault is the Type that the file's window shows
// for a row without one, so the frame is compiled in the format its check used.
struct CAN_File_Reading {
    // Not owned: the path must outlive the reading.
    const Path* path;
    // Chooses the attributes that are read: the send flags and Time when true, TimeOut when false.
    bool send;
    const char* typeDefault;
};

// The attributes of one row, each name asked once and mostly in the order the editors write
// them: the search goes on after the last match, and the attributes it passed over are looked at
// first by the later names, so a row is walked about once. Finds what row.attribute(name) finds.
class Row_Attributes {
public:
    // Holds handles into the parsed document, so the document has to stay alive while this is in
    // use.
    explicit Row_Attributes(pugi::xml_node row) : row_(row), next_(row.first_attribute()) {}

    pugi::xml_attribute operator()(const char* name) {
        if (overflow_) return row_.attribute(name);
        // Attributes passed over stand before next_ in the row, so looking here first makes the
        // earliest of two equal names win, as a plain search would.
        for (std::size_t i = 0; i < passed_count_; ++i)
            if (std::strcmp(passed_[i].name(), name) == 0) return passed_[i];
        for (; next_; next_ = next_.next_attribute()) {
            if (std::strcmp(next_.name(), name) == 0) {
                pugi::xml_attribute found = next_;
                // A match is stepped over and not remembered, so asking for the same name a second
                // time would not find it again.
                next_ = next_.next_attribute();
                return found;
            }
            // With eight attributes already set aside there is no room for a ninth. From then on
            // each lookup searches the whole row, so the result stays right and only the speed is
            // lost.
            if (passed_count_ == passed_.size()) {
                overflow_ = true;
                return row_.attribute(name);
            }
            passed_[passed_count_++] = next_;
        }
        // A null attribute: it tests as false and its value reads as an empty string, which the
        // callers rely on.
        return {};
    }

private:
    pugi::xml_node row_;
    pugi::xml_attribute next_;
    std::array<pugi::xml_attribute, 8> passed_{};
    std::size_t passed_count_ = 0;
    bool overflow_ = false;
};

// False for a missing attribute or text that is not a number; callers then leave value unused and
// keep their default.
bool attr_int(Row_Attributes& row, const char* name, int& value) {
    pugi::xml_attribute a = row(name);
    return a && Try_Str_To_Int(a.value(), value);
}

// Case-sensitive, and false when the attribute is missing.
bool attr_is_y(Row_Attributes& row, const char* name) { return std::strcmp(row(name).value(), "Y") == 0; }

// The entry of one taken row; Enable has been asked already.
TCAN_Frame_Entry can_entry(Row_Attributes& row, const CAN_File_Reading& f) {
    static const char* const byte_names[8] = {"Byte1", "Byte2", "Byte3", "Byte4", "Byte5", "Byte6", "Byte7", "Byte8"};
    TCAN_Frame_Entry e;
    int v = 0;
    if (attr_int(row, "COBID", v)) e.id = static_cast<std::uint32_t>(v);
    pugi::xml_attribute type = row("CAN_Type");
    // The format bit is added after the id has been assigned; the other way round, the assignment
    // would wipe it out.
    if (!CAN_Type_Is_11_Bit(type ? type.value() : f.typeDefault)) e.id |= CAN_Id_29_Bit;
    e.dim = attr_int(row, "Dim", v) ? static_cast<std::uint8_t>(v) : 8;
    // Send and receive rows fill different fields: a send entry keeps timeout 0, and a receive
    // entry keeps flags and period 0.
    if (f.send) {
        e.flags = CAN_Flag_Send;
        if (attr_is_y(row, "OnChange")) e.flags |= CAN_Flag_On_Change;
        if (attr_is_y(row, "OnCMD")) e.flags |= CAN_Flag_On_CMD;
        if (attr_is_y(row, "OnTimer")) e.flags |= CAN_Flag_On_Timer;
        if (attr_int(row, "Time", v)) e.period = static_cast<std::uint32_t>(v);
    } else if (attr_int(row, "TimeOut", v)) {
        e.timeout = static_cast<std::uint32_t>(v);
    }
    for (int k = 1; k <= 8; ++k) {
        pugi::xml_attribute a = row(byte_names[k - 1]);
        std::uint16_t pos = a ? static_cast<std::uint16_t>(Str_To_Int(a.value(), No_Position)) : No_Position;
        // Bytes beyond the frame's length lose their position even if the row names one: with Dim
        // 2, a Byte3 of 40 still gives pos[2] = 0xFFFF.
        e.pos[static_cast<std::size_t>(k - 1)] = e.dim < k ? No_Position : pos;
    }
    return e;
}

// Adds the taken rows of one file from entry n on; at most the rows its window holds, and never
// beyond the table's last entry.
int load_can_file(const CAN_File_Reading& f, int n) {
    std::error_code ec;
    // The overload with an error code does not throw; a file that is absent or cannot be examined
    // adds no rows.
    if (!std::filesystem::exists(*f.path, ec)) return n;
    pugi::xml_document doc;
    xml::load(doc, *f.path);
    int rows = 0;
    for (pugi::xml_node row : xml::first_node(doc).children()) {
        if (row.type() != pugi::node_element) continue;
        // Disabled rows count towards the file's limit as well, so a taken row after the 512th
        // element is ignored. Two full files give 512 + 512 = 1024 entries, exactly the table's
        // size.
        if (rows++ >= Max_CAN_Rows_Per_File || n >= CAN_Table_Entries) break;
        Row_Attributes attrs(row);
        pugi::xml_attribute en = attrs("Enable");
        // A row without Enable is taken, unlike in the IO-Link lists, where it is left out.
        if (en && std::strcmp(en.value(), "Y") != 0) continue;
        // n moves on only for taken rows, so the entries are packed without gaps and n doubles as
        // the count.
        Bin_State().CAN_Frame_Table[static_cast<std::size_t>(n++)] = can_entry(attrs, f);
    }
    return n;
}

// ---- IOLink_Slave.xml -----------------------------------------------------------------------

// The rows of an IO-Link list that take part: Enable, upper-cased, is "Y"; at most the rows the
// list holds.
std::vector<pugi::xml_node> enabled_rows(pugi::xml_node section) {
    std::vector<pugi::xml_node> rows;
    int seen = 0;
    for (pugi::xml_node row : section.children()) {
        if (row.type() != pugi::node_element) continue;
        // Counts disabled rows too, so the limit applies to the list as written and not to the
        // rows returned.
        if (seen++ >= Max_IOLink_Rows) break;
        pugi::xml_attribute en = row.attribute("Enable");
        // Upper-casing lets "y" pass here, while the CAN files accept "Y" alone. The nodes
        // returned are handles that need the document to stay loaded.
        if (en && Upper(en.value()) == "Y") rows.push_back(row);
    }
    return rows;
}

int row_int(pugi::xml_node row, const char* name) { return Str_To_Int(row.attribute(name).value(), 0); }
int row_int(Row_Attributes& row, const char* name) { return Str_To_Int(row(name).value(), 0); }

// Sums in 64 bits, which 512 int lengths cannot overflow, then keeps the low 32 bits. A missing
// list gives 0.
std::uint32_t pd_bits(pugi::xml_node processData, const char* list) {
    pugi::xml_node section = processData.child(list);
    std::int64_t bits = 0;
    if (section)
        for (pugi::xml_node row : enabled_rows(section)) bits += row_int(row, "Length");
    return static_cast<std::uint32_t>(bits);
}

// The totals as Calc_Min_Cycle_Time takes them, kept within a range it computes without overflow.
int cycle_bits(std::uint32_t bits) {
    // Going through int32_t restores the sign of a negative total: 0xFFFFFFF8 becomes -8 instead
    // of a value near four billion. The result is then held within 16777216 either way.
    std::int64_t v = static_cast<std::int32_t>(bits);
    return static_cast<int>(std::clamp<std::int64_t>(v, -(1 << 24), 1 << 24));
}

// Missing positions become 0 here, not No_Position as in a CAN entry. Negative numbers keep their
// bit pattern, so a DefaultValue of -1 is stored as 0xFFFFFFFF.
TIO_Link_Slave_Par iolink_par(pugi::xml_node node) {
    Row_Attributes row(node);
    TIO_Link_Slave_Par p;
    p.index = static_cast<std::uint16_t>(row_int(row, "Index"));
    p.subindex = 0;
    pugi::xml_attribute access = row("Access");
    // A missing Access gets 2, the same code Get_Access_Code gives to text it does not recognise.
    p.access = access ? Get_Access_Code(access.value()) : 2;
    p.bit_length = static_cast<std::uint32_t>(row_int(row, "Length"));
    p.default_value = static_cast<std::uint32_t>(row_int(row, "DefaultValue"));
    p.position_read = static_cast<std::uint16_t>(row_int(row, "PositionRead"));
    p.bit_address_read = static_cast<std::uint8_t>(row_int(row, "StartBitRead"));
    p.position_write = static_cast<std::uint16_t>(row_int(row, "PositionWrite"));
    p.bit_address_write = static_cast<std::uint8_t>(row_int(row, "StartBitWrite"));
    return p;
}

// Anything other than 2 or 3 counts as COM1, including the 0 that com holds when ParGen.xml is
// absent.
const char* com_name(std::uint8_t com) { return com == 2 ? "COM2" : com == 3 ? "COM3" : "COM1"; }

// Writes the first length bytes, not the whole buffer, which is far larger than the compiled data.
void write_bank(const Path& path, const std::vector<std::uint8_t>& image, int length) {
    write_file_atomic(path, std::string_view(reinterpret_cast<const char*>(image.data()), static_cast<std::size_t>(length)));
}

}  // namespace

// Built on the first call, when the image buffers are allocated, and kept until the program ends;
// this is how the compile's result reaches Save_Bin_Banks.
Bin_Module& Bin_State() {
    static Bin_Module state;
    return state;
}

// ---- bank 1 ---------------------------------------------------------------------------------

void Init_Par_Gen_Block() {
    auto& b = Bin_State().Par_Gen_Block;
    // Clears what an earlier compile left behind. The loaders count on these zeros for fields they
    // skip, such as DNS addresses that are switched off.
    b.fill(0);
    put_u32(b.data(), pgb::CAN_Baudrate, 250000);
    put_u32(b.data(), pgb::CAN_Baudrate_Copy, 250000);
    put_u32(b.data(), pgb::Serial_Baudrate, 9600);
    const std::uint8_t ip[4] = {192, 168, 2, 205}, mask[4] = {255, 255, 255, 0};
    for (std::size_t i = 0; i < 4; ++i) {
        b[pgb::IP_Address + i] = ip[i];
        b[pgb::Subnet_Mask + i] = mask[i];
        b[pgb::Gateway + i] = 255;
    }
    put_u16(b.data(), pgb::Port_1, 10000);
    put_u16(b.data(), pgb::Port_2, 10001);
    put_u16(b.data(), pgb::Port_3, 10001);
    for (std::size_t i = 0; i < 8; ++i) b[pgb::Eight_Bytes + i] = 8;
    put_u32(b.data(), pgb::Reserved_7F8, 0);
}

// Clears eight bytes and copies five characters, leaving three zeros after "1.000". The copy is
// not limited, so Block_Version must fit in Version_Size. Load_Par_Gen calls this after reading
// its file, so a block built without that file has an all-zero version.
void Set_Block_Version() {
    std::uint8_t* b = block();
    std::fill(b + pgb::Version, b + pgb::Version + pgb::Version_Size, 0);
    std::string_view v = Block_Version;
    std::copy(v.begin(), v.end(), b + pgb::Version);
}

std::uint32_t CAN_Baudrate_Of_Index(int index) {
    static constexpr std::uint32_t rates[] = {10000, 20000, 50000, 62500, 100000, 125000, 250000, 500000, 800000, 1000000};
    // Index 6 gives 250000; the range test must run before the array is read.
    return index >= 0 && index <= 9 ? rates[index] : 1000000;
}

void Load_Par_Gen() {
    std::error_code ec;
    // Without the file the block keeps its initial values, and com stays 0.
    if (!std::filesystem::exists(File_ParGen, ec)) return;
    pugi::xml_document doc;
    xml::load(doc, File_ParGen);
    pugi::xml_node root = xml::first_node(doc);
    Set_Block_Version();
    auto baud = key_text(root, "IOLink_Slave_Baudrate");
    // A missing key means 1; Load_IOLink_Slave later turns com into the rate name for the cycle
    // time.
    Bin_State().IOLink_Dev.com = static_cast<std::uint8_t>(baud ? Conv_COM_Baudrate(*baud) : 1);
    load_device_name(root);
    load_network(root);
    // A missing key falls back to index 9, or 1000000, whereas a missing file leaves the 250000
    // set by Init_Par_Gen_Block.
    std::uint32_t rate = CAN_Baudrate_Of_Index(key_int(root, "CAN_BAUDRATE", 9));
    put_u32(block(), pgb::CAN_Baudrate, rate);
    put_u32(block(), pgb::CAN_Baudrate_Copy, rate);
    load_plc(root);
}

std::uint32_t Par_Gen_Checksum(const std::uint8_t* b) {
    std::uint32_t sum = 0;
    // Stops before the checksum field, so a value stored there earlier does not affect the result.
    // The sum of 2044 bytes is at most 521220 and cannot overflow.
    for (std::size_t i = 0; i < pgb::Checksum; ++i) sum += b[i];
    return sum;
}

int Put_Par_Gen_Block(int Pos, std::vector<std::uint8_t>& Image) {
    auto& b = Bin_State().Par_Gen_Block;
    // Taken just before the copy; a field changed after this point would no longer match the
    // checksum in the image.
    put_u32(b.data(), pgb::Checksum, Par_Gen_Checksum(b.data()));
    std::copy(b.begin(), b.end(), room(Image, Pos, Par_Gen_Block_Size));
    return Pos + static_cast<int>(Par_Gen_Block_Size);
}

// ---- bank 2 ---------------------------------------------------------------------------------

void Init_IOLink_Dev() { Bin_State().IOLink_Dev = TIO_Link_Slave_Dev{}; }

// Unused entries still reach the image: zero id and length, and 0xFFFF in the eight positions.
void Init_CAN_Table() { Bin_State().CAN_Frame_Table.fill(TCAN_Frame_Entry{}); }

int Load_CAN_Frames() {
    // Send frames continue where the receive frames end: with 3 and 2 taken rows they fill entries
    // 0 to 2 and 3 to 4, and the result is 5.
    int n = load_can_file({&File_CAN_Rec_Frames, false, ""}, 0);
    return load_can_file({&File_CAN_Send_Frames, true, CAN_Type_11_Bit}, n);
}

// Compares exact text, case included; everything but the two named cases gives 2.
std::uint8_t Get_Access_Code(const std::string& Text) {
    if (Text == "Write Only") return 1;
    if (Text == "Read Write") return 3;
    return 2;
}

void Load_IOLink_Slave(std::uint32_t Block_Address) {
    TIO_Link_Slave_Dev& dev = Bin_State().IOLink_Dev;
    // Set before the file check, so the header carries the address of its records even when there
    // are none: 0x88000 + 28 = 0x8801C.
    dev.add_parameters = Block_Address + static_cast<std::uint32_t>(IOLink_Header_Size);
    std::error_code ec;
    if (!std::filesystem::exists(File_IOLink_Slave, ec)) return;
    pugi::xml_document doc;
    xml::load(doc, File_IOLink_Slave);
    pugi::xml_node root = xml::first_node(doc);
    dev.pd_in_bit_length = 0;
    dev.pd_out_bit_length = 0;
    if (pugi::xml_node pd = root.child("Process_Data")) {
        dev.pd_in_bit_length = pd_bits(pd, "Process_Data_Input");
        dev.pd_out_bit_length = pd_bits(pd, "Process_Data_Output");
    }
    int cycle_us = 0;
    // Uses dev.com, so Load_Par_Gen must have run first. It is computed even when both totals are
    // 0; cycle_us is required by the call but not used afterwards.
    dev.min_cycle_time = Calc_Min_Cycle_Time(com_name(dev.com), cycle_bits(dev.pd_in_bit_length),
                                             cycle_bits(dev.pd_out_bit_length), cycle_us);
    pugi::xml_node vars = root.child("Variables");
    // Leaves the empty list and zero count from Init_IOLink_Dev, while the process data and cycle
    // time already set are kept.
    if (!vars) return;
    dev.parameter.clear();
    for (pugi::xml_node row : enabled_rows(vars)) dev.parameter.push_back(iolink_par(row));
    // Must equal the number of records Put_IOLink_Block writes, since that function takes its loop
    // from the list and its header from this count.
    dev.n_par = static_cast<std::uint32_t>(dev.parameter.size());
}

int Put_CAN_Table(int Pos, std::vector<std::uint8_t>& Image) {
    std::uint8_t* p = room(Image, Pos, CAN_Table_Size);
    for (const TCAN_Frame_Entry& e : Bin_State().CAN_Frame_Table) {
        // The buffer is reused between compiles, and bytes 12 and 15 of an entry are not written
        // below, so they are cleared here.
        std::fill(p, p + CAN_Entry_Size, 0);
        put_u32(p, 0, e.id);
        put_u32(p, 4, e.period);
        put_u32(p, 8, e.timeout);
        put_u8(p, 13, e.flags);
        put_u8(p, 14, e.dim);
        // Positions take two bytes each from offset 16, the last one at 30 and 31, which fills the
        // 32-byte entry.
        for (std::size_t k = 0; k < 8; ++k) put_u16(p, 16 + 2 * k, e.pos[k]);
        p += CAN_Entry_Size;
    }
    // The full table is written whatever the frame count, so the next block has a fixed start at
    // 32768.
    return Pos + static_cast<int>(CAN_Table_Size);
}

int Put_IOLink_Block(int Pos, std::vector<std::uint8_t>& Image) {
    const TIO_Link_Slave_Dev& dev = Bin_State().IOLink_Dev;
    // Three parameters give 28 + 3 * 20 = 88 bytes.
    std::size_t len = IOLink_Header_Size + IOLink_Par_Size * dev.parameter.size();
    std::uint8_t* p = room(Image, Pos, len);
    // Zeroes the gaps that get no value below: bytes 2 and 3 of the header, 6 and 7 of a record.
    std::fill(p, p + len, 0);
    put_u8(p, 0, dev.com);
    put_u8(p, 1, dev.min_cycle_time);
    put_u32(p, 4, dev.n_par);
    put_u32(p, 8, dev.n_events);
    put_u32(p, 12, dev.add_parameters);
    put_u32(p, 16, dev.add_event);
    put_u32(p, 20, dev.pd_in_bit_length);
    put_u32(p, 24, dev.pd_out_bit_length);
    p += IOLink_Header_Size;
    for (const TIO_Link_Slave_Par& r : dev.parameter) {
        put_u16(p, 0, r.index);
        put_u8(p, 2, r.subindex);
        put_u8(p, 3, r.access);
        // The write bit address comes before the read one, while the two positions further down
        // are stored in the opposite order.
        put_u8(p, 4, r.bit_address_write);
        put_u8(p, 5, r.bit_address_read);
        put_u16(p, 8, r.position_read);
        put_u16(p, 10, r.position_write);
        put_u32(p, 12, r.bit_length);
        put_u32(p, 16, r.default_value);
        p += IOLink_Par_Size;
    }
    return Pos + static_cast<int>(len);
}

// ---- the compile and the files --------------------------------------------------------------

void Compile_Bin_Banks() {
    Bin_Module& m = Bin_State();
    Init_Par_Gen_Block();
    Init_IOLink_Dev();
    Init_CAN_Table();
    Load_Par_Gen();
    // These addresses and the frame count belong to the block, so they must be in place before
    // Put_Par_Gen_Block sums and copies it.
    put_u32(block(), pgb::CAN_Table_Addr, CAN_Table_Address);
    put_u32(block(), pgb::IOLink_Block_Addr, IOLink_Block_Address);
    put_u32(block(), pgb::CAN_Count, static_cast<std::uint32_t>(Load_CAN_Frames()));
    Load_IOLink_Slave(IOLink_Block_Address);
    // If a Put call throws, the length of the image it was building does not keep a value from an
    // earlier compile.
    m.Bank1_Length = 0;
    m.Bank2_Length = 0;
    m.Bank1_Length = Put_Par_Gen_Block(0, m.Bank1_Image);
    m.Bank2_Length = Put_CAN_Table(0, m.Bank2_Image);
    // Starts at offset 32768, which at load address 0x80000 is 0x88000, the address stored in the
    // block. A change to the table size has to be matched in IOLink_Block_Address.
    m.Bank2_Length = Put_IOLink_Block(m.Bank2_Length, m.Bank2_Image);
}

void Compile_Bin() { Compile_Bin_Banks(); }

void Save_Bin_Banks() {
    if (Conf_Dir.empty()) throw FileError("No configuration is open");
    const Bin_Module& m = Bin_State();
    Path bin = Conf_Dir / "bin";
    std::error_code ec;
    // A folder that already exists is not an error: ec stays clear and the files in it are
    // replaced.
    std::filesystem::create_directory(bin, ec);   // never re-creates a configuration folder that is gone
    if (ec) throw FileError("Cannot create the folder " + bin.string() + ": " + ec.message());
    write_bank(bin / "bank1.bin", m.Bank1_Image, m.Bank1_Length);
    write_bank(bin / "bank2.bin", m.Bank2_Image, m.Bank2_Length);
}

void Save_Bin() { Save_Bin_Banks(); }

bool Update_Device_Images() {
    try {
        // A failed compile returns before anything is written, so the files on disk stay as they
        // were.
        Compile_Bin();
    } catch (const std::exception& e) {
        show_framework_error(e.what());
        return false;
    }
    try {
        Save_Bin();
    } catch (const std::exception& e) {
        show_error(T(1638) + e.what());
        return false;
    }
    return true;
}

}  // namespace tvk
