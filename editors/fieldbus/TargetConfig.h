#pragma once
// The target configuration of an EtherNet/IP connection: the configuration assembly that the
// scanner sends when it opens the connection (the data segment), with its members and their
// enumerations, decoded from the slave's EDS file. Plain values: a copy is a deep copy.
#include "editors/fieldbus/EdsText.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tvk {

// The data segment's largest size in bytes, and the most members such a segment can have.
inline constexpr int Max_Data_Segment_Bytes = 510;
inline constexpr int Max_Config_Members = Max_Data_Segment_Bytes * 8;

inline constexpr std::int32_t CIP_REAL = 0xCA;
inline constexpr std::int32_t CIP_LREAL = 0xCB;

struct TTC_EnumObj {
    std::int32_t Value = 0;
    std::string Description;
};

struct TTC_ParamObj {
    std::string BitSize;
    std::string ParamName;
    bool Empty = false;
    std::string Name;
    std::int32_t DataSizeByte = 0;
    std::int32_t DataType = 0;
    std::int64_t Min = 0, Max = 0, Default = 0, Value = 0;
    double MinReal = 0, MaxReal = 0, DefaultReal = 0, ValueReal = 0;
    bool Enum = false;
    std::vector<TTC_EnumObj> ListEnum;
    std::vector<std::string> EnumString;

    bool Is_Real() const { return DataType == CIP_REAL || DataType == CIP_LREAL; }
    // Bytes of the member in the data segment.
    std::int64_t Byte_Count() const;
    // The Description of the first entry whose Value equals Value; empty when none does.
    std::string GetEnumString() const;
    // The Value of the first entry named Val_Enum (exact spelling); Default when none is.
    std::int64_t SetValueFromEnum(const std::string& Val_Enum) const;
    // Appends one enumeration entry (to ListEnum and EnumString).
    void Add_Enum(std::int32_t value, std::string description);
};

class TTargetConfig {
public:
    std::string FileName;
    std::string Size;
    std::string Format;
    std::string AO_Name;
    std::string AO_SizeBit;
    std::vector<TTC_ParamObj> ListParamObject;

    // Fills the configuration from the EDS file FileName (FileName, Size and Format set first).
    // A missing file leaves it empty.
    void DecodeTargetConf();
    // The same from an already read file.
    void DecodeTargetConf(const enip::EdsFile& eds);
    // The entry text of the assembly whose key is Format (empty when there is none).
    std::string Find_Assembly_Object(const enip::EdsFile& eds) const;
    // The entry text of parameter Param and, in EnumStr, that of its enumeration.
    std::string find_Param_Enum_Object(const std::string& Param, const enip::EdsFile& eds, std::string& EnumStr) const;
    // Builds the members from an assembly entry text; stops past Max_Config_Members.
    bool DecodeAssemblyObj(const std::string& AssemObj, const enip::EdsFile& eds);
    // The data segment text: "0x.." bytes joined by ",", padded with 0x00 up to Size.
    std::string GetConfigStrData() const;

    // The number of bytes GetConfigStrData writes (padding included).
    std::int64_t Config_Bytes() const;
    // At most Max_Data_Segment_Bytes bytes and Max_Config_Members members.
    bool Within_Bounds() const;
};

// A new configuration equal to app in every field.
TTargetConfig CopyTargetConf(const TTargetConfig& app);

// The range of an integer CIP data type of that size (used where the file gives no limit).
void Data_Type_Range(std::int32_t DataType, std::int32_t DataSizeByte, std::int64_t& Min, std::int64_t& Max);

// Splits at every comma: a field that begins with a double quote is a quoted string (a doubled
// quote stands for one), text after its closing quote up to the next comma is a further field,
// a comma at the very end adds an empty last field. Blanks outside quotes carry no meaning: a
// field is trimmed of them, and a quoted string may have them before and after it.
std::vector<std::string> Split_Delimited(const std::string& text);

}  // namespace tvk
