#pragma once
// The process-wide state of the program: the open configuration, the program's folders,
// the values of the settings file and the project file paths of the open configuration.
// Set by the main window and its dialogs, read by every window, on the user-interface thread only.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tvk {

using Path = std::filesystem::path;

inline constexpr const char* SW_Code_Const = "QX24124";
inline constexpr const char* SW_Desc_Const = "IO-Link Slave / CAN - Converter";
inline constexpr const char* SW_Code_Update = "QX24124";
inline constexpr const char* Default_IP_Address = "192.168.2.205";

extern std::string Conf_Name;   // open (or last) configuration
extern Path Conf_Dir;           // its folder; empty: no configuration open
extern Path Exe_Dir;
extern Path Projects_Dir;
extern Path Master_Dir;
extern Path Language_Dir;
extern Path IODD_Dir;
extern std::string Main_Title;
extern std::string SW_Code;
extern std::string SW_Desc;
extern std::string Last_IP_Address;
extern int Last_Update_Option;
extern bool Last_Read_Back;
extern std::string Language_Name;
extern bool Enable_Internet;
extern bool Enable_Update;
extern bool Enable_Jump_Field_Tables;
extern bool Double_Click_Auto_Size;
extern std::string EDE_Import_Dir;

// Where the program reaches outside servers; settings so that tests point them at 127.0.0.1.
// The built-in values are stand-ins under www.tavrik.example, a name set aside for documentation.
extern std::string Version_Check_Host;   // "http://host[:port]/" prefix of the version page
extern std::string PLC_Download_Host;    // "https://host[:port]" of the PLC software download
extern std::string Network_CA_File;      // empty: the system's certificates

// The hosts and the certificate file may be set from the environment: TVK_WEB_HOST,
// TVK_VERSION_HOST, TVK_DOWNLOAD_HOST and TVK_CA_FILE (read once at start).
void Apply_Environment_Settings();

// The project file paths of the open configuration.
extern Path File_ParGen, File_IOLink_Slave, File_ModbusM_SetAccess, File_ModbusTCPM_SetAccess,
    File_BACnet_Master_Access, File_BACnet_Slave, File_CAN_Rec_Frames, File_CAN_Send_Frames,
    File_SDO_Server_CANopen, File_SDO_Client_CANopen, File_PDO_CANopen, File_DNETM_Net, File_DNETM_DefOff,
    File_EtherCAT_Slave, File_EtherNetIP_Master_Rules, File_IEC_61850_Client, File_TLS_Known_Cert,
    File_IEC61850_Variables, File_J1939_Rec_Frames, File_J1939_Send_Frames, File_MQTT_Set_Topic,
    File_NMEA_Rec_Frames, File_NMEA_Send_Frames, File_OPC_UA_Client, File_OPC_UA_Server, File_S7_Protocol,
    File_SNMP_Manager, File_SNMP_Trap;

// The one copied grid row of the process.
extern std::vector<std::string> Copied_Row;
extern std::vector<bool> Copied_Row_Is_Check;
extern std::vector<std::string> MIB_Read_Descriptions;
extern std::vector<std::string> MIB_Write_Descriptions;

// Derives the 28 project file paths from Conf_Dir.
void Set_Files();

// The names and paths that Set_Files assigns, in its order (for tests and listings).
struct ProjectFileEntry {
    const char* fileName;
    Path* path;
};
const std::vector<ProjectFileEntry>& Project_Files();

// Derives Exe_Dir's program folders and creates each one that is missing.
void Init_Program_Folders(const Path& exeDir);

// Resets the whole state to what it is before the main window's creation (tests).
void Reset_Shared_State();

// The program's one conversion of a whole-number text: leading blanks, an optional sign, then
// decimal digits, or hexadecimal digits after "$", "x", "X", "0x" or "0X"; nothing may follow.
// Anything else, the empty text and values beyond the 32-bit signed range give def.
int Str_To_Int(const std::string& text, int def);
bool Try_Str_To_Int(const std::string& text, int& value);
// The same rule over the 64-bit signed range.
std::int64_t Str_To_Int64(const std::string& text, std::int64_t def);
bool Try_Str_To_Int64(const std::string& text, std::int64_t& value);
// The same rule, telling a number outside lo .. hi (of any size) from a text that is no number;
// value is set only when the number fits.
enum class Whole_Fit { Fits, Outside, No_Number };
Whole_Fit Str_To_Int64_In(const std::string& text, std::int64_t lo, std::int64_t hi, std::int64_t& value);
// The same rule over 0 .. 4294967295 (a sign is allowed, a negative value is not; "-0" is 0).
std::uint32_t Str_To_UInt32(const std::string& text, std::uint32_t def);
bool Try_Str_To_UInt32(const std::string& text, std::uint32_t& value);
// A real number by the same rule: leading blanks, an optional sign, decimal digits with at most
// one "." or "," as decimal point, an optional exponent ("e" or "E", optional sign, digits),
// nothing after it. The empty text, any other text and values beyond the double range give def.
double Str_To_Real(const std::string& text, double def);
bool Try_Str_To_Real(const std::string& text, double& value);

// Blanks (and control characters) removed at both ends, as the grid checks trim cells.
std::string Trim(const std::string& s);
std::string Upper(const std::string& s);

}  // namespace tvk
