/*
 * Generates a CANopen electronic data sheet from the project's PDO and SDO server files.
 * Create_EDS_File loads both into a UEds, sorts the sub-indexes, has Build_Lines turn them into
 * text lines and writes the result in one atomic step. The object lists near the top of the sheet
 * and the object sections further down come from the same tables, so a change to one side needs
 * the same change on the other. Input that cannot be described raises an Error before the target
 * is written, and Save_EDS_File shows it to the user.
 */
#include "editors/can/UCANopenEDS.h"

#include "platform/AtomicFile.h"
#include "platform/Encoding.h"
#include "platform/Error.h"
#include "platform/UiServices.h"
#include "platform/Xml.h"
#include "shell/Headless.h"
#include "shell/ProjectFile.h"
#include "shell/UComon.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>

namespace tvk {

namespace {

constexpr const char* Maker = "Tavrik";

// Names of the entries of the receive and transmit PDO data objects, one per PDO.
constexpr const char* RPDO_Entry_Names[EDS_Max_PDO] = {
    "b",  "c",  "d",  "e",  "f",  "g",  "h",  "j",  "k",  "i",  "aa", "ab", "ac", "ad", "ae",
    "af", "ag", "ah", "ai", "al", "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av"};
// Both tables are indexed by PDO number minus one, and data_object appends the byte number: the
// second transmit PDO with 3 bytes gets the entries m1, m2 and m3.
constexpr const char* TPDO_Entry_Names[EDS_Max_PDO] = {
    "l",  "m",  "n",  "o",  "p",  "q",  "r",  "s",  "t",  "u",  "ca", "cb", "cc", "cd", "ce",
    "cf", "cg", "ch", "ci", "cl", "cm", "cn", "co", "cp", "cq", "cr", "cs", "ct", "cu", "cv"};

// Manufacturer objects lie in this area of the object dictionary.
constexpr int Manufacturer_First = 0x2000;
// Both ends belong to the area. The error text in Load_SDO_Server spells the limits out, so it has
// to change along with them.
constexpr int Manufacturer_Last = 0x5FFF;

// v in upper-case hexadecimal, at least n digits.
std::string hex(std::uint32_t v, int n) {
    // The width only pads and never cuts: 0x2000 with n = 2 still gives 2000. Eight digits are the
    // most a 32-bit value needs, so the buffer has room for the widths used here.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*X", n, v);
    return buf;
}

std::string two(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// The sub-index is hexadecimal and unpadded, so sub 10 of 0x2001 becomes 2001subA and sub 16
// becomes 2001sub10.
std::string sub_section(int index, int sub) { return hex(static_cast<std::uint32_t>(index), 4) + "sub" + hex(static_cast<std::uint32_t>(sub), 1); }

// Outside text on one EDS line: a control character would end the line or the value.
std::string eds_value(const std::string& text) {
    // The cast to unsigned char below matters: where char is signed, bytes from 0x80 up are
    // negative and would all be replaced as control characters, which would spoil accented
    // letters.
    std::string out = text;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '_';
    return out;
}

// Any quantity other than 1 or 2 counts as 4 bytes, for example 0, 3 or 8. application_variable
// chooses its data type by the same rule, and the two must stay in step.
int byte_size(std::uint8_t quantity) { return quantity == 1 || quantity == 2 ? quantity : 4; }

// The lines of the file, section by section; every section but the last fixed one is
// followed by an empty line.
class EdsLines {
public:
    std::vector<std::string> lines;

    void section(const std::string& name, std::initializer_list<std::string> body) {
        lines.push_back("[" + name + "]");
        lines.insert(lines.end(), body.begin(), body.end());
        lines.push_back("");
    }
    // A simple variable: name, type, access, default value (none when empty), PDO mapping.
    void var(const std::string& name, const std::string& param, const char* dataType, const char* access,
             const std::string& def, const char* mapping = "0") {
        lines.push_back("[" + name + "]");
        lines.push_back("ParameterName=" + param);
        lines.push_back("ObjectType=0x07");
        lines.push_back(std::string("DataType=") + dataType);
        lines.push_back(std::string("AccessType=") + access);
        // An object without a default gets no DefaultValue line at all, rather than one with
        // nothing behind the equals sign.
        if (!def.empty()) lines.push_back("DefaultValue=" + def);
        lines.push_back(std::string("PDOMapping=") + mapping);
        lines.push_back("");
    }
    // The head of a record or array object.
    void record(const std::string& name, int subNumber, const std::string& param, const char* objectType = "0x09") {
        // subNumber counts sub 0 as well, so it is one more than the highest sub-index when the
        // sub-indexes run without gaps.
        section(name, {"SubNumber=" + std::to_string(subNumber), "ParameterName=" + param,
                       std::string("ObjectType=") + objectType});
    }
    // Sub 0 of a record: the UNSIGNED8 count of its highest sub-index, read-only unless said.
    void count(int index, int highest, const char* access = "ro") {
        var(sub_section(index, 0), "Number of Entries", "0x0005", access,
            "0x" + hex(static_cast<std::uint32_t>(highest), 2));
    }
};

// Writes the sections that describe the file and the device. The sheet is generated anew each
// time, so creation and modification carry the same stamp. The PDO counts come from the loaded
// tables and must agree with the objects written later.
void header_sections(EdsLines& L, const UEds& e, const std::string& fileName, const EDS_Stamp& s) {
    const std::string time = EDS_Time_Text(s.hour, s.minute);
    const std::string date = EDS_Date_Text(s.year, s.month, s.day);
    const std::string maker = Maker;
    L.section("FileInfo", {"FileName=" + eds_value(fileName), "FileVersion=1", "FileRevision=0", "EDSVersion=4.0",
                           std::string("Description=") + EDS_Product_Name, "CreationTime=" + time,
                           "CreationDate=" + date, "CreatedBy=" + maker, "ModificationTime=" + time,
                           "ModificationDate=" + date, "ModifiedBy=" + maker});
    L.section("DeviceInfo",
              {"VendorName=" + maker, "VendorNumber=0x00", std::string("ProductName=") + EDS_Product_Name,
               std::string("ProductNumber=") + EDS_Product_Number, "RevisionNumber=0x0",
               std::string("OrderCode=") + EDS_Order_Code, "BaudRate_10=1", "BaudRate_20=1", "BaudRate_50=1",
               "BaudRate_125=1", "BaudRate_250=1", "BaudRate_500=1", "BaudRate_800=0", "BaudRate_1000=1",
               "DynamicChannelsSupported=0", "GroupMessaging=0", "LSS_Supported=0", "Granularity=0",
               "SimpleBootUpSlave=1", "SimpleBootUpMaster=0", "NrOfRXPDO=" + std::to_string(e.Num_PDO_Receive),
               "NrOfTXPDO=" + std::to_string(e.Num_PDO_Transmit)});
    L.section("Comments", {"Lines=0"});
    L.section("DummyUsage", {"Dummy0001=0", "Dummy0002=0", "Dummy0003=0", "Dummy0004=0", "Dummy0005=0",
                             "Dummy0006=0", "Dummy0007=0"});
    L.section("MandatoryObjects", {"SupportedObjects=3", "1=0x1000", "2=0x1001", "3=0x1018"});
}

void object_lists(EdsLines& L, const UEds& e) {
    const int rx = e.Num_PDO_Receive, tx = e.Num_PDO_Transmit;
    L.lines.push_back("[OptionalObjects]");
    // Each PDO brings three objects (communication, mapping and data), and the 8 are the fixed
    // entries below. Two receive PDOs and one transmit PDO give 6 + 3 + 8 = 17, which must equal
    // the last number n reaches.
    L.lines.push_back("SupportedObjects=" + std::to_string(3 * rx + 3 * tx + 8));
    const char* fixed[] = {"0x1005", "0x1006", "0x1008", "0x1014", "0x1016", "0x1017", "0x1029", "0x1280"};
    int n = 0;
    // n runs on from this loop into the groups, so the list is numbered without gaps and the first
    // PDO object is entry 9.
    for (const char* f : fixed) L.lines.push_back(std::to_string(++n) + "=" + f);
    // The same base indexes are used in pdo_objects. The receive and transmit data objects start
    // 0x50 = 80 apart, which leaves room for the EDS_Max_PDO entries of the name tables without
    // overlap.
    const std::pair<int, int> groups[] = {{0x1400, rx}, {0x1600, rx}, {0x1800, tx}, {0x1A00, tx}, {0x7000, rx}, {0x7050, tx}};
    for (const auto& [base, count] : groups)
        for (int i = 0; i < count; ++i)
            L.lines.push_back(std::to_string(++n) + "=0x" + hex(static_cast<std::uint32_t>(base + i), 4));
    L.lines.push_back("");
    L.lines.push_back("[ManufacturerObjects]");
    L.lines.push_back("SupportedObjects=" + std::to_string(e.SDO_Indexs.size()));
    n = 0;
    // Indexes are listed in the order in which they were first added, and manufacturer_objects
    // walks the same vector, so list and sections agree.
    for (const SDO_Index& x : e.SDO_Indexs) L.lines.push_back(std::to_string(++n) + "=0x" + hex(x.Index, 4));
    L.lines.push_back("");
}

// Writes the sections of the objects that do not depend on the project. Each one must also be
// named in MandatoryObjects or among the fixed entries of object_lists, and the other way round.
void fixed_objects(EdsLines& L) {
    L.var("1000", "Device Type", "0x0007", "const", "0x000101A4");
    L.var("1001", "Error Register", "0x0005", "ro", "0x00");
    L.var("1005", "COB-ID SYNC", "0x0007", "rw", "0x80000080");
    L.var("1006", "Communication Cycle Period", "0x0007", "rw", "0x00000000");
    L.var("1008", "Manufacturer Device Name", "0x0009", "const", "s1");
    // $NODEID is the EDS placeholder for the number of the node, so node 5 ends up with 0x85.
    L.var("1014", "COB-ID EMCY", "0x0007", "ro", "$NODEID+0x80");
    // Three sub-entries: the count at sub 0, which holds 2, and the two consumer times.
    L.record("1016", 3, "Heartbeat Consumer Entries", "0x08");
    L.count(0x1016, 2);
    L.var("1016sub1", "Consumer Heartbeat Time 1", "0x0007", "rw", "0x00000000");
    L.var("1016sub2", "Consumer Heartbeat Time 2", "0x0007", "rw", "0x00000000");
    L.var("1017", "Producer Heartbeat Time", "0x0006", "rw", "0x000003E8");
    L.record("1018", 5, "Identity Object");
    L.var("1018sub0", "number of entries", "0x0005", "ro", "0x4");
    L.var("1018sub1", "Vendor Id", "0x0007", "ro", "");
    L.var("1018sub2", "Product Code", "0x0007", "ro", "");
    L.var("1018sub3", "Revision number", "0x0007", "ro", "");
    L.var("1018sub4", "Serial number", "0x0007", "ro", "");
    L.record("1029", 2, "Error Behaviour", "0x08");
    L.var("1029sub0", "Number of Entries", "0x0005", "ro", "1");
    L.var("1029sub1", "Communication Error", "0x0005", "rw", "0x0");
    L.record("1280", 4, "Client SDO Parameter 1");
    L.count(0x1280, 3);
    L.var("1280sub1", "COB-ID Client -> Server", "0x0007", "rw", "");
    L.var("1280sub2", "COB-ID Server -> Client", "0x0007", "rw", "");
    L.var("1280sub3", "Node ID of the SDO Server", "0x0005", "rw", "");
    // Relies on var having just pushed an empty line; if the last call ended otherwise, this would
    // drop a line of content.
    L.lines.pop_back();  // the objects that follow come at once, without an empty line
}

void communication_object(EdsLines& L, int index, const std::string& param, const PDO_Def& pdo) {
    L.record(hex(static_cast<std::uint32_t>(index), 4), 4, param);
    L.count(index, 3);
    // The cast and the fixed width always give eight digits: 0x181 is written as 0x00000181.
    L.var(sub_section(index, 1), "COB-ID", "0x0007", "rw", "0x" + hex(static_cast<std::uint32_t>(pdo.COB_ID), 8));
    L.var(sub_section(index, 2), "Transmission Type", "0x0005", "rw", "0xFE");
    L.var(sub_section(index, 3), "Inhibit Time", "0x0006", "rw", "0x0");
}

// Mapping entry j packs the data object's index, the sub-index j and the length of 8 bits.
void mapping_object(EdsLines& L, int index, const std::string& param, int dataIndex, int dim) {
    L.record(hex(static_cast<std::uint32_t>(index), 4), dim + 1, param);
    L.count(index, dim);
    // Entry 3 of the second receive PDO, whose data object is 0x7001, reads 0x70010308: index
    // 7001, sub-index 03, length 08 bits.
    for (int j = 1; j <= dim; ++j)
        L.var(sub_section(index, j), "Mapping Entry " + std::to_string(j), "0x0007", "ro",
              "0x" + hex(static_cast<std::uint32_t>(dataIndex), 4) + hex(static_cast<std::uint32_t>(j), 2) + "08");
}

// The data object of a PDO: its count (read-write on the transmit side), then one mappable
// byte per entry.
struct Data_Access {
    const char* count;
    const char* entry;
};
// In an EDS, rww marks a read-write object as process output, which a receive PDO may fill, and
// rwr marks one as process input, which a transmit PDO may send.
constexpr Data_Access Receive_Data{.count = "ro", .entry = "rww"};
constexpr Data_Access Transmit_Data{.count = "rw", .entry = "rwr"};

// Sub-index j is the target of mapping entry j, so index and dim must be the ones handed to
// mapping_object for the same PDO. The final "1" in the entries declares them mappable; without it
// the mapping would point at objects that do not allow it.
void data_object(EdsLines& L, int index, const std::string& param, const std::string& entry, Data_Access access,
                 int dim) {
    L.record(hex(static_cast<std::uint32_t>(index), 4), dim + 1, param, "0x08");
    L.count(index, dim, access.count);
    for (int j = 1; j <= dim; ++j)
        L.var(sub_section(index, j), entry + std::to_string(j), "0x0005", access.entry, "0x00", "1");
}

// Writes the objects grouped by kind, in ascending index order within each side. load_pdos keeps
// both counts within EDS_Max_PDO, which is what keeps the lookups in the PDO arrays and name
// tables in bounds.
void pdo_objects(EdsLines& L, const UEds& e) {
    for (int i = 0; i < e.Num_PDO_Receive; ++i)
        communication_object(L, 0x1400 + i, "Receive PDO Communication Parameter " + std::to_string(i + 1), e.PDO_Receive[i]);
    for (int i = 0; i < e.Num_PDO_Receive; ++i)
        mapping_object(L, 0x1600 + i, "Receive PDO Mapping Parameter", 0x7000 + i, e.PDO_Receive[i].Dimension);
    for (int i = 0; i < e.Num_PDO_Transmit; ++i)
        communication_object(L, 0x1800 + i, "Transmit PDO Communication Parameter " + std::to_string(i + 1), e.PDO_Transmit[i]);
    for (int i = 0; i < e.Num_PDO_Transmit; ++i)
        mapping_object(L, 0x1A00 + i, "Transmit PDO Mapping Parameter " + std::to_string(i + 1), 0x7050 + i,
                       e.PDO_Transmit[i].Dimension);
    for (int i = 0; i < e.Num_PDO_Receive; ++i)
        data_object(L, 0x7000 + i, "RPDO" + std::to_string(i + 1), RPDO_Entry_Names[i], Receive_Data,
                    e.PDO_Receive[i].Dimension);
    for (int i = 0; i < e.Num_PDO_Transmit; ++i)
        data_object(L, 0x7050 + i, "TPDO" + std::to_string(i + 1), TPDO_Entry_Names[i], Transmit_Data,
                    e.PDO_Transmit[i].Dimension);
}

// The type, limits and default of an application variable, then its access.
void application_variable(EdsLines& L, const std::string& section, const SDO_Sub_Type& s) {
    static const char* const forms[3][4] = {
        {"DataType=0x0005", "LowLimit=0x00", "HighLimit=0xFF", "DefaultValue=0x00"},
        {"DataType=0x0006", "LowLimit=0x0000", "HighLimit=0xFFFF", "DefaultValue=0x0000"},
        {"DataType=0x0007", "LowLimit=0x00000000", "HighLimit=0xFFFFFFFF", "DefaultValue=0x00000000"}};
    // One byte takes the first form, two bytes the second and any other size the 32-bit one, as in
    // byte_size.
    const auto& f = forms[s.Quantity == 1 ? 0 : s.Quantity == 2 ? 1 : 2];
    L.section(section, {"ParameterName=Application Variable", "ObjectType=0x7", f[0], f[1], f[2], f[3],
                        s.Readonly ? "AccessType=ro" : "AccessType=rw", "PDOMapping=0"});
}

// An index whose only entry is sub-index 0 is a simple variable; any other index is a record.
// Its sub 0 is the user's entry at sub-index 0 when there is one (Check_SDO_Objects keeps it to
// 8 bits), else the generated count of its highest sub-index.
void manufacturer_objects(EdsLines& L, const UEds& e) {
    for (const SDO_Index& x : e.SDO_Indexs) {
        const auto& S = x.Sub_Indexs;
        // front and back are valid because Add_SDO_Entry creates an index together with its first
        // entry. They are the lowest and highest sub-index only after Sort_SDO_Sub_Indexs has run.
        if (S.size() == 1 && S.front().Sub == 0) {
            application_variable(L, hex(x.Index, 4), S.front());
            continue;
        }
        const bool hasSub0 = S.front().Sub == 0;
        // SubNumber counts entries, while the generated sub 0 holds the highest sub-index: subs 1,
        // 2 and 5 give a SubNumber of 4 and a default of 0x05. When the user has a sub 0, it is
        // already part of the size.
        L.record(hex(x.Index, 4), static_cast<int>(S.size()) + (hasSub0 ? 0 : 1), "App Vars", "0x9");
        if (!hasSub0)
            L.section(sub_section(x.Index, 0), {"ParameterName=Largest Sub-Index supported", "ObjectType=0x7",
                                                "DataType=0x0005", "AccessType=ro",
                                                "DefaultValue=0x" + hex(S.back().Sub, 2), "PDOMapping=0"});
        for (const SDO_Sub_Type& s : S) application_variable(L, sub_section(x.Index, s.Sub), s);
    }
}

// Reads a whole number attribute that must be present and must be a number.
int number_attr(pugi::xml_node row, const char* name, const char* section, int rowNo) {
    // Strict on purpose of the result: a bad SDO number has no sensible substitute, so it stops
    // the run and names its row and section, unlike the PDO cells, which fall back to a default.
    const std::string text = require_attr(row, name);
    int v = 0;
    if (!Try_Str_To_Int(text, v))
        throw Error("Row " + std::to_string(rowNo) + " of \"" + section + "\": \"" + name + "\" is not a number: \"" + text + "\"");
    return v;
}

// Reads the PDOs of one section; one more than the table holds stops the run.
int load_pdos(pugi::xml_node root, const char* section, std::array<PDO_Def, EDS_Max_PDO>& table) {
    int n = 0;
    for (pugi::xml_node row : require_child(root, section).children()) {
        // Comments and other non-element nodes are no rows and must not take up a place in the
        // table.
        if (row.type() != pugi::node_element) continue;
        // Tested before the write, so a full table is never overrun; exactly EDS_Max_PDO rows
        // still pass.
        if (n == EDS_Max_PDO)
            throw Error("\"" + std::string(section) + "\" holds more than " + std::to_string(EDS_Max_PDO) +
                        " PDOs: no EDS file is made from it");
        PDO_Def& pdo = table[static_cast<size_t>(n++)];
        pdo.COB_ID = Str_To_Int(require_attr(row, "COB-ID"), 0);
        pdo.Dimension = Str_To_Int(require_attr(row, "Dimension"), 8);
        // A length outside 1 to 8 is taken as 8, as is one that is no number, so the mapping and
        // data objects have at least one entry and at most eight.
        if (pdo.Dimension < 1 || pdo.Dimension > 8) pdo.Dimension = 8;
    }
    return n;
}

template <class Fn>
void with_file_name(const std::filesystem::path& path, Fn fn) {
    // Puts the file's name in front of the message, since the checks inside know only rows and
    // sections. Exceptions of other types pass through unchanged.
    try {
        fn();
    } catch (const Error& e) {
        throw Error(path.filename().string() + ": " + e.what());
    }
}

}  // namespace

// Twelve-hour clock in which 0 and 12 both show as 12: 0:05 gives 12:05AM, 12:05 gives 12:05PM and
// 13:05 gives 01:05PM.
std::string EDS_Time_Text(int hour, int minute) {
    const char* marker = hour < 12 ? "AM" : "PM";
    int h = hour % 12;
    if (h == 0) h = 12;
    return two(h) + ":" + two(minute) + marker;
}

std::string EDS_Date_Text(int year, int month, int day) { return two(month) + "-" + two(day) + "-" + std::to_string(year); }

EDS_Stamp EDS_System_Clock() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // The C library counts years from 1900 and months from 0, hence the two additions.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min};
}

// The counts are cleared first, so a missing file yields a sheet without PDOs instead of an error.
// Table places beyond the counts mean nothing.
void UEds::Load_PDO_CANopen() {
    Num_PDO_Receive = Num_PDO_Transmit = 0;
    pugi::xml_document doc;
    if (load_project(doc, File_PDO_CANopen) == LoadResult::Missing) return;
    with_file_name(File_PDO_CANopen, [&] {
        pugi::xml_node root = xml::first_node(doc);
        Num_PDO_Receive = load_pdos(root, "Receive_PDO", PDO_Receive);
        Num_PDO_Transmit = load_pdos(root, "Transmit_PDO", PDO_Transmit);
    });
}

// Adds rows to whatever the object already holds, so it expects a fresh UEds. A missing file adds
// nothing, and the sheet then has no manufacturer objects.
void UEds::Load_SDO_Server() {
    pugi::xml_document doc;
    if (load_project(doc, File_SDO_Server_CANopen) == LoadResult::Missing) return;
    with_file_name(File_SDO_Server_CANopen, [&] {
        pugi::xml_node root = xml::first_node(doc);
        for (const char* section : {"SDO_Read", "SDO_Write"}) {
            int rowNo = 0;
            for (pugi::xml_node row : require_child(root, section).children()) {
                if (row.type() != pugi::node_element) continue;
                // The number starts again in each section and counts only elements, so it matches
                // the row named in the messages.
                if (++rowNo > EDS_Max_SDO_Rows)
                    throw Error("\"" + std::string(section) + "\" holds more than " +
                                std::to_string(EDS_Max_SDO_Rows) + " rows: no EDS file is made from it");
                const int index = number_attr(row, "Index", section, rowNo);
                const int sub = number_attr(row, "SubIndex", section, rowNo);
                const int nbyte = number_attr(row, "NByte", section, rowNo);
                // Refused here, before Add_SDO_Entry masks the index to 16 bits; otherwise a
                // larger number could turn into a different, valid-looking index.
                if (index < Manufacturer_First || index > Manufacturer_Last)
                    throw Error("Row " + std::to_string(rowNo) + " of \"" + section + "\": the index 0x" +
                                hex(static_cast<std::uint32_t>(index), 4) + " lies outside 0x2000 .. 0x5FFF");
                // Compared through std::string so that the text counts and not the addresses of
                // two literals.
                Add_SDO_Entry(index, sub, nbyte, section == std::string("SDO_Read"));
            }
        }
        // Has to wait for both sections, because a write row can add a further sub-index to an
        // object that a read row began.
        Check_SDO_Objects();
    });
}

// Through a map of the indexes added, so that a file of many rows takes no longer than its length.
int UEds::Find_SDO_Index(int Index) const {
    // The stored positions stay right because indexes are only appended; sorting rearranges the
    // entries inside an index and never the indexes themselves.
    const auto at = positions_.find(Index);
    return at == positions_.end() ? -1 : static_cast<int>(at->second);
}

void UEds::Add_SDO_Entry(int Index, int SubIndex, int NByte, bool Readonly) {
    SDO_Sub_Type entry;
    entry.Sub = static_cast<std::uint8_t>(SubIndex & 0xFF);
    entry.Quantity = static_cast<std::uint8_t>(NByte & 0xFF);
    entry.Readonly = Readonly;
    const int at = Find_SDO_Index(Index & 0xFFFF);
    if (at < 0) {
        // The size before the push is the position the new index will get, so this line must stay
        // ahead of push_back.
        positions_[Index & 0xFFFF] = SDO_Indexs.size();
        SDO_Indexs.push_back({static_cast<std::uint16_t>(Index & 0xFFFF), {entry}});
        return;
    }
    auto& subs = SDO_Indexs[static_cast<size_t>(at)].Sub_Indexs;
    auto same = std::find_if(subs.begin(), subs.end(), [&](const SDO_Sub_Type& s) { return s.Sub == entry.Sub; });
    if (same == subs.end()) {
        subs.push_back(entry);
        return;
    }
    // One object entry for both rows: wide enough for either, writable when either is written.
    if (byte_size(entry.Quantity) > byte_size(same->Quantity)) same->Quantity = entry.Quantity;
    // A read row of 2 bytes and a write row of 4 bytes at the same index and sub-index become one
    // rw variable of 4 bytes.
    same->Readonly = same->Readonly && entry.Readonly;
}

void UEds::Check_SDO_Objects() const {
    for (const SDO_Index& x : SDO_Indexs) {
        // With a single entry, sub 0 may have any size, because the object is then written as a
        // simple variable.
        if (x.Sub_Indexs.size() < 2) continue;
        for (const SDO_Sub_Type& s : x.Sub_Indexs)
            if (s.Sub == 0 && byte_size(s.Quantity) != 1)
                throw Error("the object 0x" + hex(x.Index, 4) +
                            " has further sub-indexes, so its sub-index 0 holds their count and must be 1 byte "
                            "(\"NByte\" 1), not " + std::to_string(byte_size(s.Quantity)) +
                            ": no EDS file is made from it");
    }
}

// Needed before Build_Lines, which reads the lowest and highest sub-index from the ends of each
// list. Rows may come in any order in the file.
void UEds::Sort_SDO_Sub_Indexs() {
    for (SDO_Index& x : SDO_Indexs)
        std::stable_sort(x.Sub_Indexs.begin(), x.Sub_Indexs.end(),
                         [](const SDO_Sub_Type& a, const SDO_Sub_Type& b) { return a.Sub < b.Sub; });
}

std::vector<std::string> UEds::Build_Lines(const std::string& fileName, const EDS_Stamp& stamp) const {
    EdsLines L;
    header_sections(L, *this, fileName, stamp);
    object_lists(L, *this);
    fixed_objects(L);
    pdo_objects(L, *this);
    manufacturer_objects(L, *this);
    L.lines.push_back("");
    // L.lines is a member of a local object, so a plain return would copy the whole vector; the
    // move avoids that.
    return std::move(L.lines);
}

std::string EDS_Text(const std::vector<std::string>& lines) { return cp1252_crlf_text(lines); }

void Create_EDS_File(const std::string& path) { Create_EDS_File(path, EDS_System_Clock); }

// Loading, sorting and building all finish before write_file_atomic is called, so an Error on the
// way leaves an existing target as it was. The clock is a parameter so that a caller can supply a
// stamp of its own.
void Create_EDS_File(const std::string& path, const EDS_Clock& clock) {
    UEds eds;
    eds.Load_PDO_CANopen();
    eds.Load_SDO_Server();
    eds.Sort_SDO_Sub_Indexs();
    const std::filesystem::path target(path);
    write_file_atomic(target, EDS_Text(eds.Build_Lines(target.filename().string(), clock())));
}

void Save_EDS_File() {
    FileDialogRequest req{"", Conf_Dir.string(), "", "Electronic Data Sheet (*.eds)|*.eds", "eds"};
    auto chosen = ui().save_file(req);
    // A cancelled dialog ends here without a message and without a file.
    if (!chosen) return;
    try {
        Create_EDS_File(*chosen);
    } catch (const std::exception& e) {
        // Failures in loading, checking or writing end up here as a message to the user instead of
        // leaving the command as an exception.
        show_framework_error(e.what());
    }
}

TVK_HEADLESS_GENERATE(eds, Save_EDS_File);

}  // namespace tvk
