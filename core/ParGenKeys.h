#pragma once
// The keys of the communication settings file ParGen.xml that the BACnet, EtherCAT and
// PROFINET editors and generators read, each with its default and whether the file held it.
// The device configuration core writes the file; these readers never write it.
#include <cstdint>
#include <filesystem>
#include <string>

namespace tvk {

// A whole-number key. found: the element is in the file (its text may still not be a number,
// and then value is the default); number: its text was a whole number.
struct ParGen_Int {
    int value = 0;
    bool found = false;
    bool number = false;
};

// A text key. found: the element is in the file (an empty element is found, with an empty
// text); value is the default when it is not found.
struct ParGen_Text {
    std::string value;
    bool found = false;
};

struct ParGen_Keys {
    // The file: read (it exists and is well-formed XML); error: why an existing file could not be
    // read (every key then has its default and counts as not found).
    bool file_found = false;
    std::string error;

    ParGen_Int BACnet_Master_Type{0};               // 0 "BACnet/IP", 1 "BACnet MS/TP"
    ParGen_Int BACnet_Type{0};
    ParGen_Text BACnet_DEV_IDE;                     // missing: empty
    ParGen_Text BACnet_Ser_DEV_IDE;                 // missing: empty
    ParGen_Text BACnet_Desc_Chars_Limit;            // missing: empty (not "1")
    ParGen_Int EtherCAT_Slave_Revision_Number{0};
    ParGen_Text EtherCAT_Slave_Name{"EtherCAT Slave"};   // an empty element gives an empty name
    ParGen_Int EtherCAT_Slave_Node_Address{1};
    ParGen_Int PROFINET_NB_IN{1438};
    ParGen_Int PROFINET_NB_OUT{1438};
    ParGen_Text PROFINET_NAME_STA{"SERIAL"};        // a blank text gives "SERIAL" too

    // BACnet_Desc_Chars_Limit is exactly "1": long object names, fewer objects.
    bool Long_Object_Names() const { return BACnet_Desc_Chars_Limit.value == "1"; }
    // The device object instance of the EDE file: BACnet_Ser_DEV_IDE when BACnet_Type is 1.
    const std::string& Device_Instance() const {
        return BACnet_Type.value == 1 ? BACnet_Ser_DEV_IDE.value : BACnet_DEV_IDE.value;
    }
    // The configured station alias of the ESI file: the low 16 bits of the node address.
    std::uint16_t Station_Alias() const { return static_cast<std::uint16_t>(EtherCAT_Slave_Node_Address.value & 0xFFFF); }
};

// Reads the keys from the file (bounded, through the program's XML reader); the root is the
// document's first element and each key an element directly under it. Never throws and shows
// nothing: a missing file, a missing element or a text that is not a whole number gives the
// key's default; the caller decides what to tell the user.
ParGen_Keys Read_ParGen_Keys(const std::filesystem::path& file);

}  // namespace tvk
