/*
 * Defines the shared variables of the program and the helpers that derive or convert values for
 * them. The folders follow from the program's folder, and the project file paths follow from
 * Conf_Dir through one table, so Set_Files has to run after Conf_Dir changes. The whole-number
 * conversions share one parser and differ in the range they accept; the forms with a default wrap
 * the Try forms, which leave the output untouched on failure.
 */
#include "shell/UComon.h"

#include "shell/WebLinks.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale.h>

namespace tvk {

std::string Conf_Name;
Path Conf_Dir;
Path Exe_Dir;
Path Projects_Dir;
Path Master_Dir;
Path Language_Dir;
Path IODD_Dir;
std::string Main_Title;
std::string SW_Code;
std::string SW_Desc;
std::string Last_IP_Address;
int Last_Update_Option = 0;
bool Last_Read_Back = false;
std::string Language_Name;
bool Enable_Internet = false;
bool Enable_Update = false;
bool Enable_Jump_Field_Tables = false;
bool Double_Click_Auto_Size = false;
std::string EDE_Import_Dir;

// This prefix ends in a slash while the download host below does not; a replacement from the
// environment is taken as it is, with no slash added or removed.
std::string Version_Check_Host = "http://www.tavrik.example/";
std::string PLC_Download_Host = "https://www.tavrik.example";
std::string Network_CA_File;

void Apply_Environment_Settings() {
    auto take = [](const char* name, std::string& value) {
        const char* v = std::getenv(name);
        // A variable that is unset or empty leaves the built-in value in place.
        if (v && *v) value = v;
    };
    take("TVK_WEB_HOST", Web_Site_Host);
    take("TVK_VERSION_HOST", Version_Check_Host);
    take("TVK_DOWNLOAD_HOST", PLC_Download_Host);
    take("TVK_CA_FILE", Network_CA_File);
}

Path File_ParGen, File_IOLink_Slave, File_ModbusM_SetAccess, File_ModbusTCPM_SetAccess, File_BACnet_Master_Access,
    File_BACnet_Slave, File_CAN_Rec_Frames, File_CAN_Send_Frames, File_SDO_Server_CANopen, File_SDO_Client_CANopen,
    File_PDO_CANopen, File_DNETM_Net, File_DNETM_DefOff, File_EtherCAT_Slave, File_EtherNetIP_Master_Rules,
    File_IEC_61850_Client, File_TLS_Known_Cert, File_IEC61850_Variables, File_J1939_Rec_Frames,
    File_J1939_Send_Frames, File_MQTT_Set_Topic, File_NMEA_Rec_Frames, File_NMEA_Send_Frames, File_OPC_UA_Client,
    File_OPC_UA_Server, File_S7_Protocol, File_SNMP_Manager, File_SNMP_Trap;

std::vector<std::string> Copied_Row;
std::vector<bool> Copied_Row_Is_Check;
std::vector<std::string> MIB_Read_Descriptions;
std::vector<std::string> MIB_Write_Descriptions;

const std::vector<ProjectFileEntry>& Project_Files() {
    // Built once, on the first call. It stores the addresses of the path variables, not their
    // values, so it stays right when the paths change. A new project file needs its variable and a
    // row here, or Set_Files will not assign it.
    static const std::vector<ProjectFileEntry> files = {
        {"ParGen.xml", &File_ParGen},
        {"IOLink_Slave.xml", &File_IOLink_Slave},
        {"ModbusM_SetAccess.xml", &File_ModbusM_SetAccess},
        {"ModbusTCPM_SetAccess.xml", &File_ModbusTCPM_SetAccess},
        {"BACnet_Master_Access.xml", &File_BACnet_Master_Access},
        {"BACnet_Slave.xml", &File_BACnet_Slave},
        {"CAN_Rec_Frames.xml", &File_CAN_Rec_Frames},
        {"CAN_Send_Frames.xml", &File_CAN_Send_Frames},
        {"SDO_Server_CANopen.xml", &File_SDO_Server_CANopen},
        {"SDO_Client_CANopen.xml", &File_SDO_Client_CANopen},
        {"PDO_CANopen.xml", &File_PDO_CANopen},
        {"DNETM_Net.xml", &File_DNETM_Net},
        {"DNETM_DefOff.xml", &File_DNETM_DefOff},
        {"EtherCAT_Slave.xml", &File_EtherCAT_Slave},
        {"EtherNetIP_Master_Rules.xml", &File_EtherNetIP_Master_Rules},
        {"IEC_61850_Client.xml", &File_IEC_61850_Client},
        {"TLS_Known_Cert.xml", &File_TLS_Known_Cert},
        {"IEC61850_Variables.xml", &File_IEC61850_Variables},
        {"J1939_Rec_Frames.xml", &File_J1939_Rec_Frames},
        {"J1939_Send_Frames.xml", &File_J1939_Send_Frames},
        {"MQTT_Set_Topic.xml", &File_MQTT_Set_Topic},
        {"NMEA_Rec_Frames.xml", &File_NMEA_Rec_Frames},
        {"NMEA_Send_Frames.xml", &File_NMEA_Send_Frames},
        {"OPC_UA_Client.xml", &File_OPC_UA_Client},
        {"OPC_UA_Server.xml", &File_OPC_UA_Server},
        {"S7_Protocol.xml", &File_S7_Protocol},
        {"SNMP_Manager.xml", &File_SNMP_Manager},
        {"SNMP_Trap.xml", &File_SNMP_Trap},
    };
    return files;
}

void Set_Files() {
    // With Conf_Dir empty the result is a bare relative name such as "ParGen.xml", not an empty
    // path. Test Conf_Dir, not these paths, to learn whether a configuration is open.
    for (const auto& f : Project_Files()) *f.path = Conf_Dir / f.fileName;
}

void Init_Program_Folders(const Path& exeDir) {
    Exe_Dir = exeDir;
    std::error_code ec;
    Master_Dir = Exe_Dir / "MASTER";
    // A folder that already exists is no error. A failure lands in ec and does not stop the
    // remaining folders from being set; only one level is created, so exeDir itself must exist.
    std::filesystem::create_directory(Master_Dir, ec);
    Projects_Dir = Exe_Dir / "PROJECTS";
    std::filesystem::create_directory(Projects_Dir, ec);
    Language_Dir = Exe_Dir / "LANGUAGE";
    std::filesystem::create_directory(Language_Dir, ec);
    IODD_Dir = Exe_Dir / "IODD";
    std::filesystem::create_directory(IODD_Dir, ec);
}

void Reset_Shared_State() {
    Conf_Name.clear();
    Conf_Dir.clear();
    Exe_Dir.clear();
    Projects_Dir.clear();
    Master_Dir.clear();
    Language_Dir.clear();
    IODD_Dir.clear();
    Main_Title.clear();
    SW_Code.clear();
    SW_Desc.clear();
    Last_IP_Address.clear();
    Last_Update_Option = 0;
    Last_Read_Back = false;
    Language_Name.clear();
    Enable_Internet = Enable_Update = Enable_Jump_Field_Tables = Double_Click_Auto_Size = false;
    EDE_Import_Dir.clear();
    Copied_Row.clear();
    Copied_Row_Is_Check.clear();
    MIB_Read_Descriptions.clear();
    MIB_Write_Descriptions.clear();
    // Comes after Conf_Dir is cleared, so the project paths fall back to their bare file names.
    Set_Files();
}

namespace {

// The one whole-number rule: leading blanks, an optional sign, then decimal digits, or
// hexadecimal digits after "$", "x", "X", "0x" or "0X", and nothing after them. Gives the sign
// and the magnitude; false when the text breaks the rule or the magnitude passes limit (then
// beyond, when given, tells a number too large from a text that is no number).
bool parse_whole(const std::string& text, std::uint64_t limit, bool& neg, std::uint64_t& magnitude,
                 bool* beyond = nullptr) {
    // Cleared before any return, so a caller may pass an uninitialised variable and still read it
    // after a failure.
    if (beyond) *beyond = false;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    neg = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        neg = text[i] == '-';
        ++i;
    }
    unsigned base = 10;
    if (i < n && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    } else if (i < n && (text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    }
    // Refuses the empty text, blanks alone, and a sign or prefix with no digit after it, such as
    // "-" or "0x".
    if (i >= n) return false;
    std::uint64_t v = 0;
    bool over = false;
    for (; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        unsigned d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10u;
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10u;
        else return false;
        // Once too large, v no longer matters, but the remaining characters are still checked: a
        // long run of digits ending in "z" is no number rather than a number too large.
        if (over) continue;
        // The built-ins report a wrap past 64 bits, which a comparison with limit alone could
        // miss. With the limit 4294967295, "4294967296" passes both built-ins and is caught by the
        // comparison at its last digit.
        over = __builtin_mul_overflow(v, base, &v) || __builtin_add_overflow(v, d, &v) || v > limit;
        // Without beyond the answer is false either way, so the rest need not be read.
        if (over && !beyond) return false;
    }
    if (over) {
        *beyond = true;
        return false;
    }
    magnitude = v;
    return true;
}

}  // namespace

bool Try_Str_To_Int(const std::string& text, int& value) {
    std::int64_t v;
    // The range test runs only after a successful parse, when v is set. Hexadecimal is not
    // reinterpreted as signed: "$FFFFFFFF" is 4294967295 and fails here instead of giving -1.
    if (!Try_Str_To_Int64(text, v) || v > INT_MAX || v < INT_MIN) return false;
    value = static_cast<int>(v);
    return true;
}

int Str_To_Int(const std::string& text, int def) {
    int v;
    return Try_Str_To_Int(text, v) ? v : def;
}

bool Try_Str_To_Int64(const std::string& text, std::int64_t& value) {
    bool neg;
    std::uint64_t m;
    // The limit is the magnitude of the smallest 64-bit value, one more than a positive number may
    // have, so positive numbers need the second test.
    if (!parse_whole(text, std::uint64_t{1} << 63, neg, m)) return false;
    if (!neg && m > static_cast<std::uint64_t>(INT64_MAX)) return false;
    // Subtracting in unsigned arithmetic gives the right bit pattern even for a magnitude of 2^63,
    // where negating the signed value would overflow.
    value = neg ? static_cast<std::int64_t>(0 - m) : static_cast<std::int64_t>(m);
    return true;
}

std::int64_t Str_To_Int64(const std::string& text, std::int64_t def) {
    std::int64_t v;
    return Try_Str_To_Int64(text, v) ? v : def;
}

Whole_Fit Str_To_Int64_In(const std::string& text, std::int64_t lo, std::int64_t hi, std::int64_t& value) {
    bool neg, beyond;
    std::uint64_t m;
    // The widest limit lets the parser judge the form of the text; the checks below then judge the
    // size. For 0 .. 255, "300" is Outside and "12a" is No_Number.
    if (!parse_whole(text, UINT64_MAX, neg, m, &beyond)) return beyond ? Whole_Fit::Outside : Whole_Fit::No_Number;
    if (neg ? m > (std::uint64_t{1} << 63) : m > static_cast<std::uint64_t>(INT64_MAX)) return Whole_Fit::Outside;
    const std::int64_t v = neg ? static_cast<std::int64_t>(0 - m) : static_cast<std::int64_t>(m);
    if (v < lo || v > hi) return Whole_Fit::Outside;
    value = v;
    return Whole_Fit::Fits;
}

bool Try_Str_To_UInt32(const std::string& text, std::uint32_t& value) {
    bool neg;
    std::uint64_t m;
    // A minus sign is accepted with magnitude zero only, so "-1" fails.
    if (!parse_whole(text, UINT32_MAX, neg, m) || (neg && m != 0)) return false;
    value = static_cast<std::uint32_t>(m);
    return true;
}

std::uint32_t Str_To_UInt32(const std::string& text, std::uint32_t def) {
    std::uint32_t v;
    return Try_Str_To_UInt32(text, v) ? v : def;
}

bool Try_Str_To_Real(const std::string& text, double& value) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    std::string t;  // the number in the C locale's form
    if (i < n && (text[i] == '+' || text[i] == '-')) t += text[i++];
    bool digits = false, point = false;
    for (; i < n; ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') digits = true;
        else if ((c == '.' || c == ',') && !point) point = true, c = '.';
        else break;
        t += c;
    }
    // One digit on either side of the point is enough: ".5" and "5." pass, "." and "-" do not.
    if (!digits) return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        t += 'e';
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) t += text[i++];
        size_t first = i;
        for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) t += text[i];
        // An exponent letter needs at least one digit after it, so "1e" and "1e+" are refused.
        if (i == first) return false;
    }
    if (i != n) return false;
    errno = 0;
    // The text in t uses a point, so it is converted under the C locale; under a process locale
    // with a decimal comma, strtod would stop at the point.
    locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    if (!c) return false;
    double d = strtod_l(t.c_str(), nullptr, c);
    freelocale(c);
    // ERANGE can also mean a value too close to zero. The size test tells them apart: "1e400" is
    // refused, while "1e-400" passes with the tiny or zero result.
    if (errno == ERANGE && std::fabs(d) > 1.0) return false;  // beyond the double range
    if (!std::isfinite(d)) return false;
    value = d;
    return true;
}

double Str_To_Real(const std::string& text, double def) {
    double v;
    return Try_Str_To_Real(text, v) ? v : def;
}

std::string Trim(const std::string& s) {
    // The bytes are compared as unsigned so that those from 0x80 up, as in UTF-8 letters, do not
    // count as below the blank. A text of blanks alone ends with b equal to e and gives the empty
    // text.
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

std::string Upper(const std::string& s) {
    std::string r = s;
    // toupper is undefined for negative values other than EOF, hence the cast. It works byte by
    // byte, by the C library's current locale.
    for (auto& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

}  // namespace tvk
