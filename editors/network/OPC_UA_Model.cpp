/*
 * Converts the node identifier and data type of an OPC UA variable between their stored fields and
 * the texts shown for them. identifierType selects which fields NodeID reads or writes, so it has
 * to be set before a NodeID text is stored. Data types are kept as an index into
 * OPC_UA_Data_Types, and unknown texts fall back to entry 0.
 */
#include "editors/network/OPC_UA_Model.h"

#include "shell/OpcUaSnmpConverters.h"
#include "shell/UComon.h"

#include <cstdio>

namespace tvk {

// The position of an entry is the value stored in dataType, so reordering the table would change
// the meaning of stored variables.
const std::array<OPC_UA_Data_Type, 15> OPC_UA_Data_Types{{
    {"Boolean", 1},
    {"Int8", 1},
    {"UInt8", 1},
    {"Int16", 2},
    {"UInt16", 2},
    {"Int32", 4},
    {"UInt32", 4},
    {"Int64", 8},
    {"UInt64", 8},
    {"Float", 4},
    {"Double", 8},
    {"String", 20},
    {"DateTime", 8},
    {"Guid", 16},
    {"ByteString", 20},
}};

int OPC_UA_Data_Type_Index(const std::string& text) {
    const std::string u = Upper(text);
    for (size_t i = 0; i < OPC_UA_Data_Types.size(); ++i)
        if (u == Upper(OPC_UA_Data_Types[i].text)) return static_cast<int>(i);
    return -1;
}

namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A group of at most 8 hexadecimal digits; 0 when empty or when any other character stands in it.
std::uint32_t hex_group(const std::string& s) {
    // Eight digits fill 32 bits exactly; a longer group gives 0 instead of overflowing.
    if (s.empty() || s.size() > 8) return 0;
    std::uint32_t v = 0;
    for (char c : s) {
        int d = hex_digit(c);
        if (d < 0) return 0;
        v = v * 16 + static_cast<std::uint32_t>(d);
    }
    return v;
}

// Cuts s at its first "-": the part before it is returned, s keeps the rest after it.
std::string take_group(std::string& s) {
    size_t dash = s.find('-');
    std::string g;
    if (dash == std::string::npos) {
        // Without a dash the whole rest is the group and s becomes empty, so the groups read after
        // it come out as 0.
        g = s;
        s.clear();
    } else {
        g = s.substr(0, dash);
        s.erase(0, dash + 1);
    }
    return g;
}

}  // namespace

std::string TOPC_UA_Variable::NodeType() const {
    std::string t;
    NodeId_Type_To_Str(identifierType, t);
    return t;
}

void TOPC_UA_Variable::NodeType(const std::string& text) {
    identifierType = static_cast<std::uint16_t>(Str_To_NodeId_Type(text));
}

std::string TOPC_UA_Variable::VarType() const {
    // Index 0 and indexes outside the table both give the first entry, "Boolean".
    if (dataType < 1 || dataType >= static_cast<int>(OPC_UA_Data_Types.size())) return OPC_UA_Data_Types[0].text;
    return OPC_UA_Data_Types[static_cast<size_t>(dataType)].text;
}

void TOPC_UA_Variable::VarType(const std::string& text) {
    int i = OPC_UA_Data_Type_Index(text);
    dataType = i < 0 ? 0 : i;
}

std::string TOPC_UA_Variable::NodeID() const {
    switch (identifierType) {
    case 0:
        return std::to_string(numeric);
    case 3:
        return stringname;
    case 4: {
        // The text takes 36 characters and a terminating zero, which fits in 40 bytes.
        char buf[40];
        std::snprintf(buf, sizeof buf, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", static_cast<unsigned>(guide1),
                      guide2, guide3, guide4[0], guide4[1], guide4[2], guide4[3], guide4[4], guide4[5], guide4[6],
                      guide4[7]);
        return buf;
    }
    case 5:
        return byteString;
    default:
        return "";
    }
}

void TOPC_UA_Variable::NodeID(const std::string& text) {
    switch (identifierType) {
    case 0: {
        numeric = Str_To_UInt32(text, 0);
        break;
    }
    case 3:
        stringname = text;
        break;
    case 5:
        byteString = text;
        break;
    case 4: {
        std::string s = Trim(text);
        guide1 = hex_group(take_group(s));
        // The cast keeps the low 16 bits: a group "12345" is stored as 0x2345.
        guide2 = static_cast<std::uint16_t>(hex_group(take_group(s)));
        guide3 = static_cast<std::uint16_t>(hex_group(take_group(s)));
        for (size_t b = 0; b < guide4.size(); ++b) {
            if (s.size() > 2) {
                guide4[b] = static_cast<std::uint8_t>(hex_group(s.substr(0, 2)));
                // After the second byte three characters go, to drop the dash as well: from
                // "0123-456789ABCDEF" the first pass takes "01", the second takes "23" and removes
                // "23-", and the third starts at "45".
                s.erase(0, b == 1 ? 3 : 2);
            } else {
                // At most two characters are left: they make the last byte, and the bytes after it
                // become 0.
                guide4[b] = static_cast<std::uint8_t>(hex_group(s));
                s.clear();
            }
        }
        break;
    }
    default:
        break;
    }
}

}  // namespace tvk
