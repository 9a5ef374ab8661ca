#pragma once
// The PROFINET GSDML file of the device: a fixed device description with one module whose
// submodule carries one input and one output block, sized and named from ParGen.xml, written in
// UTF-8 with a byte-order mark and CR LF line ends. Its name follows the GSDML convention,
// built by the file-name dialog.
#include <string>
#include <vector>

namespace tvk {

// The maker's PROFINET identifiers, stand-ins until the maker's registered ones are set here.
inline constexpr unsigned GSDML_Vendor_Id = 0x0ABC;
inline constexpr unsigned GSDML_Device_Id = 0x0001;
inline constexpr const char* GSDML_Fixed_Part = "GSDML-V2.25-Tavrik-";
inline constexpr int GSDML_Max_Length = 1438;

// Read from ParGen.xml by Load_PROFINET_Params.
extern int PN_NB_In;
extern int PN_NB_Out;
extern std::string PN_Name_Station;

struct GSDML_Date {
    int year = 2000, month = 1, day = 1;
};
GSDML_Date GSDML_Today();
// "-YYYYMMDD.xml".
std::string GSDML_Date_Part(const GSDML_Date& date);
// The file name the dialog builds from the user part: the fixed part, "_" unless the user part
// begins with one (none when it is blank), the user part as typed, the date part.
std::string GSDML_File_Name(const std::string& userPart, const std::string& datePart);

// Fills the three settings; throws Error when ParGen.xml exists but cannot be read.
void Load_PROFINET_Params();
// Empty, or the message that a data length is outside 1..1438 (naming its key).
std::string Check_PROFINET_Params();
// The document's 167 lines from the settings.
std::vector<std::string> GSDML_Lines();
// Loads the settings and writes the document to path. Returns an empty text or the message of a
// refusal (nothing written). Throws Error or FileError.
std::string Write_GSDML_File(const std::string& path);

// The file name dialog's OK: the name it builds, or an empty text after showing why the name
// cannot be a file name (the dialog then stays open).
std::string Profinet_Name_OK(const std::string& userPart, const std::string& datePart);

}  // namespace tvk
