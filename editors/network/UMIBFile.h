#pragma once
// The SNMP MIB module of the device's agent: one object per enabled row of SNMP_Trap.xml, named
// by its Description, and one notification per read object, on a fixed frame of nodes under the
// maker's enterprise number. Written in Windows-1252 with CR LF line ends.
#include <string>
#include <vector>

namespace tvk {

// The maker's identity in the module. The enterprise number (RFC 5612) and the web and mail
// addresses (RFC 2606) are the ones set aside for documentation until the maker's own are set here.
inline constexpr const char* MIB_Organization = "Tavrik";
inline constexpr const char* MIB_Contact_Line_1 = "Tavrik";
inline constexpr const char* MIB_Contact_Line_2 = "Technical support";
inline constexpr const char* MIB_Contact_Line_3 = "www.tavrik.example";
inline constexpr const char* MIB_Contact_Email = "support@tavrik.example";
inline constexpr unsigned MIB_Enterprise_Number = 32473;

// Most enabled rows a section can hold: the rule rows of each grid of the agent editor.
inline constexpr int MIB_Max_Objects = 256;
// Longest object name: a Description has at most 64 characters.
inline constexpr int MIB_Max_Name = 64;

// The Type of each object, entry n-1 for the n-th enabled row of its section (true: "INT").
extern std::vector<bool> MIB_Read_Is_Int;
extern std::vector<bool> MIB_Write_Is_Int;

// Fills MIB_Read_Descriptions / MIB_Write_Descriptions and the two type lists from File_SNMP_Trap;
// a missing file leaves them empty. Returns an empty text, or the message that says why the
// module cannot be written (a section missing or too long, a Description that is no valid name
// or that names an object twice). Throws Error when the file cannot be read or parsed.
std::string Load_SNMP_Trap_Descriptions();

// The module's lines from the lists that Load_SNMP_Trap_Descriptions filled.
std::vector<std::string> MIB_Lines();

// Writes the module to path, replacing any file of that name. Throws FileError.
void Write_MIB_File(const std::string& path);

}  // namespace tvk
