#pragma once
// The binary interface of the OPC UA scan library OPC_UA_Search, shared by the library and the
// program: the two records (shell/OpcUaSnmpConverters.h), the exported functions and what a
// negative count of opcua_client_begin tells.
#include "shell/OpcUaSnmpConverters.h"

#include <cstdint>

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

}  // namespace tvk
