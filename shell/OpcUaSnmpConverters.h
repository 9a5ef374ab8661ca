// Converters between the codes and the display texts of the OPC UA and SNMP
// settings, the SNMP object identifier check, and the records exchanged with
// the OPC UA scan library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tvk {

// The records are exchanged in memory with the scan library, so their layout
// is a binary interface: packed, little-endian, text fields are pointers to
// zero-terminated 8-bit (Windows-1252) texts owned by the library or the caller.
// With 32-bit pointers the offsets are those of the library's own declaration
// (56 and 32 bytes); with 64-bit pointers every pointer field is 8 bytes wide
// and the fields after it move on by 4 bytes per pointer before them.
#pragma pack(push, 1)

struct opcua_structure {
    std::uint16_t nameSpaceIndex;
    std::uint16_t identifierType;  // 0 numeric, 3 string, 4 GUID, 5 byte string
    std::uint32_t numeric;
    const char* stringname;
    std::uint32_t stringLength;
    std::uint32_t guide1;
    std::uint16_t guide2;
    std::uint16_t guide3;
    std::uint8_t guide4[8];
    const char* byteString;
    std::uint32_t byteStringLength;
    const char* displayName;
    std::uint32_t displayNameLength;
    std::int32_t dataType;     // code of Data_Type_To_Str
    std::uint8_t accessLevel;  // bit 0 readable, bit 1 writable
    std::uint8_t spare[3];
};

struct opcua_server_to_discover {
    const char* server_address;
    std::int32_t user_pass_auth_flag;  // code of Auth_Mode_To_Str
    const char* username;
    const char* password;
    const char* cert;
    const char* priv_key;
    std::int32_t security_type;    // code of Security_Mode_To_Str
    std::int32_t security_policy;  // code of Security_Policy_To_Str
};

struct TOPC_UA_Guid {
    std::uint32_t data1;
    std::uint16_t data2;
    std::uint16_t data3;
    std::uint8_t data4[8];
};

#pragma pack(pop)

namespace opcua_layout {
// Widening of an offset by the pointer fields that precede it.
constexpr std::size_t at(std::size_t offset32, std::size_t pointers_before) {
    return offset32 + pointers_before * (sizeof(void*) - 4);
}
}  // namespace opcua_layout

static_assert(offsetof(opcua_structure, nameSpaceIndex) == 0);
static_assert(offsetof(opcua_structure, identifierType) == 2);
static_assert(offsetof(opcua_structure, numeric) == 4);
static_assert(offsetof(opcua_structure, stringname) == 8);
static_assert(offsetof(opcua_structure, stringLength) == opcua_layout::at(12, 1));
static_assert(offsetof(opcua_structure, guide1) == opcua_layout::at(16, 1));
static_assert(offsetof(opcua_structure, guide2) == opcua_layout::at(20, 1));
static_assert(offsetof(opcua_structure, guide3) == opcua_layout::at(22, 1));
static_assert(offsetof(opcua_structure, guide4) == opcua_layout::at(24, 1));
static_assert(offsetof(opcua_structure, byteString) == opcua_layout::at(32, 1));
static_assert(offsetof(opcua_structure, byteStringLength) == opcua_layout::at(36, 2));
static_assert(offsetof(opcua_structure, displayName) == opcua_layout::at(40, 2));
static_assert(offsetof(opcua_structure, displayNameLength) == opcua_layout::at(44, 3));
static_assert(offsetof(opcua_structure, dataType) == opcua_layout::at(48, 3));
static_assert(offsetof(opcua_structure, accessLevel) == opcua_layout::at(52, 3));
static_assert(offsetof(opcua_structure, spare) == opcua_layout::at(53, 3));
static_assert(sizeof(opcua_structure) == opcua_layout::at(56, 3));

static_assert(offsetof(opcua_server_to_discover, server_address) == 0);
static_assert(offsetof(opcua_server_to_discover, user_pass_auth_flag) == opcua_layout::at(4, 1));
static_assert(offsetof(opcua_server_to_discover, username) == opcua_layout::at(8, 1));
static_assert(offsetof(opcua_server_to_discover, password) == opcua_layout::at(12, 2));
static_assert(offsetof(opcua_server_to_discover, cert) == opcua_layout::at(16, 3));
static_assert(offsetof(opcua_server_to_discover, priv_key) == opcua_layout::at(20, 4));
static_assert(offsetof(opcua_server_to_discover, security_type) == opcua_layout::at(24, 5));
static_assert(offsetof(opcua_server_to_discover, security_policy) == opcua_layout::at(28, 5));
static_assert(sizeof(opcua_server_to_discover) == opcua_layout::at(32, 5));

static_assert(offsetof(TOPC_UA_Guid, data2) == 4);
static_assert(offsetof(TOPC_UA_Guid, data3) == 6);
static_assert(offsetof(TOPC_UA_Guid, data4) == 8);
static_assert(sizeof(TOPC_UA_Guid) == 16);

// Node identifier kinds: 0 "Numeric", 3 "String", 4 "Guid", 5 "ByteString".
void NodeId_Type_To_Str(int Id_Type, std::string& Text);
int Str_To_NodeId_Type(const std::string& Text);

// The node identifier of a scanned variable as text. Reads through the
// record's text pointers, so call it only while they are valid.
void NodeId_To_Str(opcua_structure Node, std::string& Text);

void Data_Type_To_Str(int Data_Type, std::string& Text);

void Auth_Mode_To_Str(int Mode, std::string& Text);
int Str_To_Auth_Mode(const std::string& Text);
void Security_Mode_To_Str(int Mode, std::string& Text);
int Str_To_Security_Mode(const std::string& Text);
void Security_Policy_To_Str(int Policy, std::string& Text);
int Str_To_Security_Policy(const std::string& Text);

// 0 when OID is a valid object identifier, else the number of the failed rule:
// 1 longer than 61 characters, 2 a character other than a digit or '.',
// 3 starts with '.', 4 ends with '.', 5 two '.' in a row, 6 a number above
// 4294967295. The empty text holds no digit and gives 2.
int Err_Check_OID(const std::string& OID);

// SNMP v3 message flags of a security level text: 1 "Auth NoPriv",
// 3 "Auth Priv", -1 nothing chosen, 0 anything else.
int Conv_Security_Level(const std::string& Text);

}  // namespace tvk
