#pragma once
// The IO-Link device description (IODD 1.1) of the open configuration: built from ParGen.xml and
// IOLink_Slave.xml, stamped with the CRC-32 of its own bytes, packed with the three pictures.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tvk {

// One enabled IO-Link variable.
struct TVariable {
    int Index = 60;
    std::string Name;
    std::string Description;
    std::string Access;   // "ro", "wo", "rw" or ""
    int Length = 0;       // bits
    float Gradient = 1.0f;
    int Offset = 0;
    int UnitCode = 0;
    int DefaultValue = 0;
};

// One enabled process data item.
struct TProcessData {
    std::string Name;
    std::string Description;
    int Length = 0;       // bits
    float Gradient = 1.0f;
    int Offset = 0;
    int UnitCode = 0;     // loaded; the document does not use it
};

struct IODD_Data {
    std::vector<TVariable> IODD_Var_List;
    std::vector<TProcessData> IODD_PD_In_List;
    std::vector<TProcessData> IODD_PD_Out_List;
    int IODD_PD_In_Bits = 0;
    int IODD_PD_Out_Bits = 0;
    std::string IODD_Bitrate = "COM1";   // as found in ParGen.xml
    int IODD_Min_Cycle_Time = 0;         // microseconds
};

// The one date of a run: the file name, the document and its stamp use the same day.
struct IODD_Date {
    int year = 2000, month = 1, day = 1;
};

// What the IODD file can describe, which the editor's check keeps to.
inline constexpr int IODD_Max_Item_Bits = 64;    // the widest integer type
inline constexpr int IODD_Max_PD_Bits = 256;     // the largest process data record
inline constexpr int IODD_Max_PD_Items = 255;    // the highest record subindex

// The picture files beside the program (in IODD_Dir) that every package holds.
inline constexpr const char* IODD_Pictures[3] = {"Tavrik-pic.png", "Tavrik-icon.png", "Tavrik-logo.png"};

// Asks for the target folder and writes the IODD package there.
void Save_IODD_File();

// Everything after the folder dialog: the overwrite question, loading, the XML file in IODD_Dir
// and the archive in folder. Messages go through ui(); true when the package was written.
bool Make_IODD_Package(const std::filesystem::path& folder, const IODD_Date& date);

// Reads the two project files of the open configuration. Throws Error for a file that exists
// but cannot be read or parsed.
IODD_Data Load_IODD_Data();

// The document with the given crc value in its stamp ("" for the unstamped form).
std::string Build_IODD_Document(const IODD_Data& data, const IODD_Date& date, const std::string& crc);
// The stamped document: the crc is that of the unstamped form's bytes.
std::string Stamped_IODD_Document(const IODD_Data& data, const IODD_Date& date);

// The standard CRC-32 (ISO 3309, IEEE 802.3, zip) of bytes.
std::uint32_t Calc_CRC32(std::string_view bytes);

IODD_Date Today();
std::string Get_Date_Compact(const IODD_Date& date);   // 20261220
std::string Get_Date_ISO(const IODD_Date& date);       // 2026-12-20
// "Tavrik-QM24124-20261220-IODD1.1"
std::string IODD_Base_Name(const IODD_Date& date);

std::string Get_IODD_Device_Code();
std::string Get_IODD_Device_Number();
// "Read Only" -> "ro", "Write Only" -> "wo", "Read Write" -> "rw", anything else -> "".
std::string Conv_Access_IODD(const std::string& access);

// The bit length rule of the process data records: a total of at most 16 bits, or a multiple
// of 8, stays; any other total is raised to the next multiple of 8.
long long PD_Record_Bits(long long totalBits);

// A gradient as the document writes it: the value with at most 15 significant digits, no
// trailing zeros, no point for whole values, "." as separator whatever the system uses, and
// "E" notation only below 0.00001 or beyond 15 integer digits.
std::string Format_Gradient(double value);
// True when the gradient is written as a plain decimal number (no "E" notation), the only form
// the IODD schema takes for a gradient.
bool Gradient_Is_Decimal(float value);

}  // namespace tvk
