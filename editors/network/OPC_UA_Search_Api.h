#pragma once
// The binary interface of the OPC UA scan library OPC_UA_Search, shared by the library and the
// program: the two records (shell/OpcUaSnmpConverters.h), the exported functions, what a
// negative count of opcua_client_begin tells, and the rules both sides keep for the texts.
#include "platform/Encoding.h"
#include "shell/OpcUaSnmpConverters.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" {
// Scans the server the record describes; the number of variables found, 0 for none, or one of
// the OPC_UA_Scan_* reasons below.
typedef std::int32_t (*opcua_client_begin_fn)(tvk::opcua_server_to_discover server);
// Fills the record with variable index (0 to count - 1); its texts stay valid until the library
// is released or the next scan begins.
typedef void (*opcua_return_variable_fn)(tvk::opcua_structure* variable, std::int32_t index);
// Ends a scan that is running on another thread at once (optional export).
typedef void (*opcua_client_cancel_fn)(void);
// A text that completes the reason of the last failed scan, e.g. the certificate a server
// showed (optional export; UTF-8, never a secret).
typedef const char* (*opcua_last_error_fn)(void);
// How many variables the last scan left out because their node identifier is no text
// (OPC_UA_Id_Is_Text); they are not counted by opcua_client_begin (optional export).
typedef std::int32_t (*opcua_left_out_fn)(void);
}

namespace tvk {

enum OPC_UA_Scan_Reason : std::int32_t {
    OPC_UA_Scan_No_Connection = -1,
    OPC_UA_Scan_Login_Refused = -2,
    OPC_UA_Scan_No_Endpoint = -3,
    OPC_UA_Scan_Time_Limit = -4,
    OPC_UA_Scan_Scanner_Missing = -5,
    OPC_UA_Scan_Untrusted_Server = -6,
    OPC_UA_Scan_Cancelled = -7,
    OPC_UA_Scan_Failed = -8,
};

// The bounds both sides keep: variables of one scan, and bytes of one text.
constexpr std::int32_t OPC_UA_Scan_Max_Vars = 100000;
constexpr std::size_t OPC_UA_Scan_Max_Text = 4096;

// A string or byte-string node identifier goes into a list only as a text that names its node
// exactly in the table, the project file and the device: UTF-8 that XML carries (no zero byte,
// no control character but tab, line feed and carriage return) of at most OPC_UA_Scan_Max_Text
// bytes. Cut or changed, it would name another node, so a variable whose identifier is not such
// a text is left out of the scan, and counted.
inline bool OPC_UA_Id_Is_Text(std::string_view id) { return id.size() <= OPC_UA_Scan_Max_Text && is_xml_char_data(id); }

// A display name is only shown: one longer than OPC_UA_Scan_Max_Text bytes is cut, at the last
// character boundary within the bound.
inline std::string OPC_UA_Bounded_Name(std::string_view name) {
    if (name.size() <= OPC_UA_Scan_Max_Text) return std::string(name);
    std::size_t n = OPC_UA_Scan_Max_Text;
    const auto continuation = [&](std::size_t k) { return (static_cast<unsigned char>(name[k]) & 0xC0) == 0x80; };
    for (int back = 0; back < 3 && n > 0 && continuation(n); ++back) --n;
    return std::string(name.substr(0, n));
}

}  // namespace tvk
