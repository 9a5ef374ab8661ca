#pragma once
// The CANopen electronic data sheet (EDS, CiA 306 format 4.0) of the open configuration: the
// fixed objects of the converter, one communication, mapping and data object per PDO of the PDO
// file and one manufacturer object per index of the SDO server file.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tvk {

inline constexpr const char* EDS_Product_Name = "IO-Link Slave / CANopen - Converter";
inline constexpr const char* EDS_Product_Number = "126";
inline constexpr const char* EDS_Order_Code = "QM24126";

// The tables hold as many PDOs per direction as the PDO editor has rows (the entry names and
// the object indexes are laid out for as many). Every SDO row of a section is taken, up to a
// bound far above what the SDO server editor writes. A file with more rows than these stops the
// run with a message: no row is left out of the file.
inline constexpr int EDS_Max_PDO = 30;
inline constexpr int EDS_Max_SDO_Rows = 65536;

struct PDO_Def {
    int COB_ID = 0;
    int Dimension = 8;   // data bytes, 1 .. 8
};

struct SDO_Sub_Type {
    std::uint8_t Sub = 0;
    std::uint8_t Quantity = 0;   // size in bytes: 1, 2, anything else means 4
    bool Readonly = true;        // an entry that clients only read
    std::string Mnemonic;        // not written to the file
};

struct SDO_Index {
    std::uint16_t Index = 0;
    std::vector<SDO_Sub_Type> Sub_Indexs;
};

// The local date and time of day that the file is stamped with.
struct EDS_Stamp {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0;
};
using EDS_Clock = std::function<EDS_Stamp()>;
EDS_Stamp EDS_System_Clock();

// "hh:mmAM" / "hh:mmPM" on the 12-hour clock, and "MM-DD-YYYY".
std::string EDS_Time_Text(int hour, int minute);
std::string EDS_Date_Text(int year, int month, int day);

// What one run reads from the project files.
struct UEds {
    int Num_PDO_Receive = 0;
    int Num_PDO_Transmit = 0;
    std::array<PDO_Def, EDS_Max_PDO> PDO_Receive{};
    std::array<PDO_Def, EDS_Max_PDO> PDO_Transmit{};
    std::vector<SDO_Index> SDO_Indexs;   // filled by Add_SDO_Entry only

    // Read File_PDO_CANopen and File_SDO_Server_CANopen; a missing file gives no objects.
    // Throw Error with the reason when a file is damaged.
    void Load_PDO_CANopen();
    void Load_SDO_Server();
    int Find_SDO_Index(int Index) const;   // the element of that index, or -1
    void Sort_SDO_Sub_Indexs();
    // Adds one entry; a second entry for the same index and sub-index joins the first.
    void Add_SDO_Entry(int Index, int SubIndex, int NByte, bool Readonly);
    // Throws Error naming an object whose entries the file cannot describe: a sub-index 0 beside
    // other sub-indexes stands for their count, an 8-bit value.
    void Check_SDO_Objects() const;

    // The lines of the file; fileName is the name the file is written under.
    std::vector<std::string> Build_Lines(const std::string& fileName, const EDS_Stamp& stamp) const;

private:
    std::map<int, size_t> positions_;   // index -> its element of SDO_Indexs
};

// The whole file text: Windows-1252, every line ended by CR LF.
std::string EDS_Text(const std::vector<std::string>& lines);

// Builds the EDS of the open configuration and writes it to path, replacing an existing file.
// Throws Error (a damaged project file) or FileError (the file cannot be written).
void Create_EDS_File(const std::string& path);
void Create_EDS_File(const std::string& path, const EDS_Clock& clock);

// The main window's step: asks for the file, then builds it there; a failure is shown in the
// framework's error box.
void Save_EDS_File();

}  // namespace tvk
