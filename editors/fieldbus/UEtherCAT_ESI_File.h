#pragma once
// The EtherCAT slave information (ESI) file of the device: an EtherCATInfo document with one
// process-data entry per enabled variable of EtherCAT_Slave.xml, the identity from ParGen.xml,
// written in UTF-8 with CR LF line ends.
#include <cstdint>
#include <string>
#include <vector>

namespace tvk {

// The maker's identity in the file. The vendor id stands in until the maker's registered
// EtherCAT vendor number is set here.
inline constexpr std::uint32_t ESI_Vendor_Id = 0x00000ABC;
inline constexpr const char* ESI_Vendor_Name = "Tavrik";
inline constexpr const char* ESI_Group = "Tavrik Slaves";
inline constexpr const char* ESI_Product_Code = "00000143";

// Most variables a section can hold: the rows of each table of the EtherCAT slave editor.
inline constexpr int ESI_Max_Rules = 256;

struct TEtherCAT_Rule {
    std::string DataType;
    std::int64_t Length = 0;   // bits
    std::string Name;
};

// What one run reads.
struct UEtherCAT_ESI {
    std::string Device_Name = "EtherCAT Slave";
    std::int64_t Revision_Number = 0;
    std::uint16_t Node_Address = 1;
    std::vector<TEtherCAT_Rule> Inputs;    // enabled slave-to-master variables
    std::vector<TEtherCAT_Rule> Outputs;   // enabled master-to-slave variables
    std::int64_t Input_Bytes = 0;

    // Fills the state from File_ParGen and File_EtherCAT_Slave. Returns an empty text, or the
    // message that says why no file can be written. Throws Error when a file cannot be read or parsed.
    std::string Load_EtherCAT_Rules();
    // "0100" for address 1: the low byte, then the high byte, two hexadecimal digits each.
    std::string Node_Address_Text() const;
    // The start address of the outputs sync manager.
    std::int64_t Outputs_Start() const;
    // The file's text, each line ended by CR LF.
    std::string Text() const;
};

// The ESI data type and the size in bits of a stored Type (upper-cased, trimmed) and Length (bytes).
TEtherCAT_Rule Conv_EtherCAT_Type(const std::string& type, const std::string& length);
// n with "00" in front up to 9 and "0" in front from 10 to 99.
std::string Format_3_Digits(int n);
// The fixed 16 x 14 picture of vendor, group and device, as hexadecimal digits of its bitmap file.
const std::string& ESI_Picture();

// Builds the file and writes it to path. Returns an empty text, or the message of a refusal
// (nothing is written then). Throws Error or FileError as the framework reports them.
std::string Create_ESI_File(const std::string& path);

}  // namespace tvk
